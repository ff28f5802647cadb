// Adding, deleting and renaming the attributes of the opened start tag,
// chosen from its attribute menu; each records one undo step that its
// reversal takes back.
#pragma once

#include <optional>
#include <string>

#include "editing/cursor.h"
#include "elements/registry.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "ui/notifier.h"
#include "ui/popup_menus.h"
#include "undo/undo_entry.h"
#include "undo/undo_log.h"

namespace vem {

class AttributeOps {
 public:
  // What the operations work with.
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    ElementRegistry& registry;
    Cursor& cursor;
    UndoLog& undoLog;
    TagMenus& tagMenus;
    PopupMenus& popups;
    const Settings& settings;
    Notifier& notifier;
  };
  explicit AttributeOps(const Parts& parts) : p_(parts) {}

  // The entries of the attribute operations menu.
  void attrAdd();
  void attrDel();
  void attrRen();
  // The actions: a name chosen (or typed) to add (replacing attrRepl when
  // renaming), to delete, or to rename.
  AttrResult doAttrAdd(const std::string& name, const std::optional<std::string>& attrRepl = std::nullopt);
  AttrResult doAttrDel(const std::string& name);
  AttrResult doAttrRen(const std::string& name);
  // A value chosen from an enumerated attribute's value menu.
  void insertEnumVal(const std::string& value);

  // stag: where the start tag's "<" is; pos: where the attribute's blank
  // goes; val is written between two of quote.
  void doAttrInsert(const std::string& stag, const std::string& pos, const std::string& name,
                    const std::string& val, const std::string& quote, UndoMode mode);
  void doAttrRemove(const std::string& stag, const std::string& pos, const std::string& name,
                    const std::string& val, const std::string& vale, UndoMode mode);
  void doRealAttrRepl(const std::string& stag, const std::string& pos, const std::string& old,
                      const std::string& nu, UndoMode mode);
  // Taking back what the actions did (not recorded).
  void takeBack(const AttrDel& e);
  void takeBack(const AttrAdd& e);
  void takeBack(const AttrRename& e);

  // Removes the attribute name whose blank is at start; false when its
  // closing quote is not found before post.
  bool delNamedAttr(const std::string& name, const std::string& start, const std::string& post,
                    const std::string& stag);
  // Removes every attribute of the start tag whose name and attributes are range;
  // returns how many.
  int removeAttrs(const tk::Range& range);

 private:
  // Where " name=" and the quote stand in the attribute area, if they do.
  std::optional<std::string> findInArea(const std::string& name) const;
  std::string stag() const;

  Parts p_;
};

}  // namespace vem
