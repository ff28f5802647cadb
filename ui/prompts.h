// The prompt strip under the menu bar and what is asked in it: element,
// entity, attribute and PI names, checked before they are used.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editing/cursor.h"
#include "editing/edits.h"
#include "elements/registry.h"
#include "settings/settings.h"
#include "structure/tag_menus.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "ui/my_fixed_entry.h"
#include "ui/notifier.h"

namespace vem {

class Prompts {
 public:
  Prompts(tk::Interp& interp, const std::optional<tk::Text>& text, Markup& markup, Cursor& cursor,
          ElementRegistry& registry, const Settings& settings, Notifier& notifier, TagMenus& tagMenus, Edits& edits)
      : tk_(interp), text_(text), markup_(markup), cursor_(cursor), registry_(registry), settings_(settings),
        notifier_(notifier), tagMenus_(tagMenus), edits_(edits) {}

  // What a prompt entry (this one or another window's) asks of the editor.
  PromptHooks promptHooks();
  // Makes the strip in master; its height.
  int createGenEntry(const std::string& master);
  void promptForGI();
  void promptForEnt(Restrict kind = Restrict::Name);
  void promptForAtt();
  // The target is asked for first; the cursor then goes after it and the
  // blank, where the PI's data begins.
  void newPI();
  // Whether s, typed at a prompt, is what kind asks for; if not, says why.
  bool acceptTyped(const std::string& s, Restrict kind, bool piTarget = false);
  void entryDoneForGI(const std::string& s);
  void entryDoneForEnt(const std::string& s, Restrict kind);
  void entryDoneForAtt(const std::string& s);

  std::unique_ptr<MyFixedEntry> genEntry;

 private:
  tk::Interp& tk_;
  const std::optional<tk::Text>& text_;
  Markup& markup_;
  Cursor& cursor_;
  ElementRegistry& registry_;
  const Settings& settings_;
  Notifier& notifier_;
  TagMenus& tagMenus_;
  Edits& edits_;
};

}  // namespace vem
