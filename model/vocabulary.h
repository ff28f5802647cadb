// The small value types every concern speaks: what a place in the text
// is, how a change is recorded, how a file is read, what state the
// document is in.
#pragma once

namespace vem {

// Location types: what a position in the text is. None: nowhere that
// takes text (before or after the document element).
enum class Loc {
  None = 0,
  SElt = 1,      // inside a start tag or an open delimiter
  EElt = 2,      // inside an end tag or a close delimiter
  Comment = 5,   // kinds of out-of-band item
  PI = 6,
  Start = 7,     // before the document element, or on the note
  End = 8,       // after the document element
  CData = 9,
  Ent = 10,      // at or inside an entity reference
  PCD = 11,      // character data
  RCD = 12,      // attribute value
  CD = 13,       // inside of a comment, PI or CDATA section
};

// How a change is recorded: not at all, as a change the user can undo,
// or as the taking back of one (which is not recorded either).
enum class UndoMode { Unrecorded, Normal, Undo };

// What reading a file does with it.
enum class ReadMode { Insertion, WholeDocument, Replacing };

// Whether the document differs from its file, and whether undo can take
// all of the difference back.
enum class ChangeState { Unchanged = 0, Changed = 1, BeyondUndo = 2 };

}  // namespace vem
