// Codes and fixed values shared by the whole editor.
#pragma once

#include <string>

namespace vem {

// The identifier tag number n: "#" + n.
inline std::string elementId(int n) {
  std::string id(1, '#');
  return id.append(std::to_string(n));
}

inline constexpr const char* kProgramTitle = "VEM 0.5";
inline constexpr const char* kDisabledNote = "Use New, Open or Insert to start editing";

// Location types: what a position in the text is.
inline constexpr int SElt = 1;      // inside a start tag or an open delimiter
inline constexpr int EElt = 2;      // inside an end tag or a close delimiter
inline constexpr int Comment = 5;   // kinds of out-of-band item
inline constexpr int PI = 6;
inline constexpr int Start = 7;     // before the document element, or on the note
inline constexpr int End = 8;       // after the document element
inline constexpr int CData = 9;
inline constexpr int Ent = 10;      // at or inside an entity reference
inline constexpr int PCD = 11;      // character data
inline constexpr int RCD = 12;      // attribute value
inline constexpr int CD = 13;       // inside of a comment, PI or CDATA section

// Undo types: how a change is recorded (none: not recorded at all).
inline constexpr int Unrecorded = 0;
inline constexpr int Normal = 1;
inline constexpr int Undo = 2;

// Undo operation codes.
inline constexpr int InsertText = 1;
inline constexpr int InsertAtom = 2;
inline constexpr int Delete = 3;
inline constexpr int Change = 4;
inline constexpr int Compound = 5;
inline constexpr int SetMixed = 6;
inline constexpr int ToggleIn = 7;
inline constexpr int ToggleOut = 8;
inline constexpr int AttrDel = 9;
inline constexpr int AttrAdd = 10;
inline constexpr int AttrRename = 11;
inline constexpr int Unwrap = 12;
inline constexpr int Replace = 13;
inline constexpr int Rename = 14;
inline constexpr int ExtrasLines = 15;  // the Extras window's lines before a document was replaced

}  // namespace vem
