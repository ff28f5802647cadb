// The keys that type: characters, Return, Control+j, and "<" and "&",
// which never enter content as such.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editing/edits.h"
#include "model/markup.h"
#include "model/vocabulary.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/text.h"
#include "ui/notifier.h"
#include "undo/undo_log.h"

namespace vem {

class Typing {
 public:
  // What it works with.
  struct Parts {
    const std::optional<tk::Text>& text;
    Markup& markup;
    UndoLog& undoLog;
    Edits& edits;
    TagMenus& tagMenus;
    Settings& settings;
    Notifier& notifier;
  };
  explicit Typing(const Parts& parts) : p_(parts) {}

  // insertMaybe: a key's characters typed at the cursor. False when the key
  // is not one character or the selection could not be cleared: the key is
  // then left to other bindings.
  bool insertMaybe(const std::string& c);
  // Whether a key with these characters types one: Escape, a modifier or a
  // function key types nothing.
  static bool typesCharacter(const std::string& c);
  // "<" typed: the element menu in content; "&lt;" in an attribute value.
  void insertTagMaybe(Loc lct);
  // The element menu's "< &lt;" entry.
  void insertLT(std::optional<Loc> code = std::nullopt);
  // Return: a newline with the tags of the place, no indentation.
  void insertCRMaybe();
  // Control+j: a newline indented under the enclosing element or item.
  void nlAndIndent();

  // The encoding the document declares, if any.
  std::function<std::optional<std::string>()> declaredEncoding;

 private:
  // Typing c at the cursor in out-of-band content would complete its close delimiter.
  bool closesItem(char32_t c);
  // Typing c at the cursor would complete "]]>".
  bool completesEndOfCData(char32_t c);
  // The spaces that begin a new line at the cursor (white space after it on
  // its line goes first, in element content).
  std::string indentation(Loc lct, const std::string& contentStart);
  // Says, once, that c cannot be saved where it was typed (in a comment, a
  // PI or a CDATA section, where no character reference can stand) when
  // the declared encoding lacks it.
  void warnUnwritable(const std::string& c);

  Parts p_;
  bool warnedUnwritable_ = false;
};

}  // namespace vem
