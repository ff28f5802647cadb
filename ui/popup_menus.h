// The pop-up menus: element names, entity names, and the operations of an
// opened tag, item or attribute. Their fixed entries come from the command
// table; names collected later go above them.
#pragma once

#include <optional>
#include <string>

#include "elements/registry.h"
#include "tk/interp.h"
#include "ui/command_menu.h"
#include "ui/name_menu_view.h"
#include "ui/registry_menus.h"

namespace vem {

class PopupMenus {
 public:
  // Makes the menus as children of frame; each tells vem::menuDown when it goes.
  void createPopMenus(tk::Interp& interp, const std::string& frame);
  // Brings the names of the element and entity menus up to date with the
  // registry: done just before a menu is posted.
  void showNames(const ElementRegistry& registry);
  // Clear Tag Memory: the registry forgets every name, and the menus too.
  void clearTagMemory(ElementRegistry& registry);

  std::optional<CommandMenu> allGIs, allEnts, tagOpr, OOBOpr, attrOpr;
  std::optional<NameMenuView> elementNames, entityNames;  // the names above allGIs's and allEnts's fixed entries
  std::optional<RegistryMenus> registryMenus;              // each element type's content and attribute menus
};

}  // namespace vem
