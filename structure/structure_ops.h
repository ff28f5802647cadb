// The operations of an opened tag or item: wrapping it (or the selection)
// in a new element, and turning an element into and out of the empty-element
// form. Each records one undo step.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "editing/typing.h"
#include "elements/registry.h"
#include "files/document_state.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "structure/attributes.h"
#include "structure/tag_menus.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "undo/undo_entry.h"
#include "undo/undo_log.h"

namespace vem {

class Prompts;

class StructureOps {
 public:
  // What the operations work with; the rename of a PI asks its new target
  // at the prompts.
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    Cursor& cursor;
    UndoLog& undoLog;
    Edits& edits;
    TagMenus& tagMenus;
    AttributeOps& attributeOps;
    Notifier& notifier;
    DocumentState& state;
    Prompts& prompts;
    Typing& typing;  // a wrap without a selection is "<" typed
  };
  explicit StructureOps(const Parts& parts) : p_(parts) {}

  // "wrap": the whole opened item.
  void tagWrap();
  // Alt+<: the selection, else as if "<" were typed.
  void wrapMaybe();
  // Marks wr and posts the element menu of its place for the new element.
  void wrapReady(const tk::Range& wr);
  // The element chosen: its tags go around the marked range, whose content
  // becomes the new element's.
  void doWrap(const std::string& tag);
  // "toggle empty": <a></a> (white content only) and <a/> into each other.
  void toggleEmpty();

  // Taking back what these operations did (not recorded).
  void takeBack(const ToggleIn& e);
  void takeBack(const ToggleOut& e);
  void takeBack(const Unwrap& e);
  void takeBack(const Rename& e);

  // "unwrap" (unwrap.cpp): an element's tags and attributes go, its
  // content stays in the enclosing element; a comment, PI or CDATA
  // section becomes character data. One undo step.
  void tagUnwrap();
  // Puts element remTag back around beg..end inside roundTag: the
  // reversal of an element's unwrap (its attributes come back after).
  void rewrap(const std::string& beg, const std::string& end, const std::string& remTag,
              const std::string& roundTag);

  // "rename" (rename.cpp): a new name from the element menu, or a PI's
  // target typed in.
  void tagRename();
  void doRename(const std::string& newTag);
  // The rename itself, and its reversal: openStart..tagEnd is the name in
  // the start tag, openEnd the end of its name and attributes, closeStart
  // and closeEnd the end tag's "/name" (none in the empty form or a PI).
  struct RenameSpot {
    std::string openStart, tagEnd, openEnd;
    bool empty = false;
    std::optional<std::string> closeStart, closeEnd;
  };
  void realRename(const std::string& oldTag, std::string newTag, Loc tagType, const RenameSpot& at, UndoMode mode);
  // Calls f with the name of each attribute written between start and bound.
  void mapActualAttrs(const std::string& start, const std::string& bound,
                      const std::function<void(const std::string&)>& f);

 private:
  // What the selection r holds part of, when it cannot be wrapped.
  std::optional<std::string> partHeld(const tk::Range& r);
  // A relabelling of this many places emptied the undo log (it says so):
  // the operation then stands without an undo step, and Quit still asks.
  bool beyondUndo(int relabelled);
  void unwrapElement(const std::string& pos, const std::string& end);
  void unwrapItem(const std::string& pos, const std::string& end);

  Parts p_;
};

}  // namespace vem
