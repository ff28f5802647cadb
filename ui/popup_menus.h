// The pop-up menus: element names, entity names, and the operations of an
// opened tag, item or attribute. Their fixed entries come from the command
// table; names collected later go above them.
#pragma once

#include <optional>
#include <string>

#include "tk/interp.h"
#include "ui/command_menu.h"

namespace vem {

class PopupMenus {
 public:
  // Makes the menus as children of frame; each tells vem::menuDown when it goes.
  void createPopMenus(tk::Interp& interp, const std::string& frame);

  std::optional<CommandMenu> allGIs, allEnts, tagOpr, OOBOpr, attrOpr;
};

}  // namespace vem
