// The editing primitives the keys, menus and files build on: characters,
// references, out-of-band items and dumps put in with repair, guarded
// deletion, and taking back what they recorded.
#pragma once

#include <optional>
#include <string>

#include "editing/cursor.h"
#include "model/markup.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"

namespace vem {

class Edits {
 public:
  Edits(const std::optional<tk::Text>& text, Markup& markup, Cursor& cursor, UndoLog& undoLog, Settings& settings,
        Notifier& notifier, TagMenus& tagMenus)
      : text_(text), markup_(markup), cursor_(cursor), undoLog_(undoLog), settings_(settings), notifier_(notifier),
        tagMenus_(tagMenus) {}

  // deleteRange: deletes from..to (one character when to is absent) unless
  // that would break the markup (then says why and returns false). Takes
  // the content type of the place when known (lct). Records the deletion
  // (per mode); a large one turns autosave off.
  bool deleteRange(const std::string& from, const std::optional<std::string>& to = std::nullopt,
                   UndoMode mode = UndoMode::Normal, std::optional<Loc> lct = std::nullopt);
  enum class Cleared { NoSelection, Deleted, Refused };  // what clearing the way for new text did
  // Clears the way before typing or pasting; refused when the selection
  // does not hold the cursor or is the document element.
  Cleared delSel(bool quiet = false);

  void insChar(const std::string& c, std::optional<Loc> code = std::nullopt);
  void insWhite(const std::string& chars);
  void insertEnt(const std::string& etxt, std::optional<Loc> lct = std::nullopt, bool wrap = true);
  // Puts a dump back at the cursor; markup in element content is parsed
  // (once) and rebuilt with new identifiers.
  void insertDump(Dump& d, UndoMode mode = UndoMode::Normal, bool same = false);
  // Text put in at the cursor as data: markup characters become references.
  // Takes the content type of the place when known (lct).
  void pasteStuff(const std::string& chars, std::optional<Loc> lct = std::nullopt);
  // A new comment, PI or CDATA section at the cursor, around what a new
  // item wraps; where it starts, or nothing when it was refused.
  std::optional<std::string> newOOB(Loc kind, const std::string& ruledOut, const std::string& piName = "");
  void insertEmptyComment();
  void newCData();
  bool doNewPI(const std::string& name);  // whether it went in

  // Taking back what these recorded (not recorded).
  void takeBack(const InsertText& e);
  void takeBack(const InsertAtom& e);
  void takeBack(const Delete& e);
  void takeBack(const Replace& e);

 private:
  // What went in at start..end goes, the cursor where it began.
  void takeBackInsertion(const std::string& start, const std::string& end);

  const std::optional<tk::Text>& text_;
  Markup& markup_;
  Cursor& cursor_;
  UndoLog& undoLog_;
  Settings& settings_;
  Notifier& notifier_;
  TagMenus& tagMenus_;
};

}  // namespace vem
