#include <algorithm>

#include "model/edit_window.h"

namespace vem {

// std::map keeps the names sorted: they are registered in alphabetical order.
void EditWindow::processDecls(const std::map<std::string, xml::ElementDecl>& eltDecls, const std::string& ignore) {
  for (const auto& [name, decl] : eltDecls)
    if (name != ignore) lookupGI(name)->processDecl(decl);
}

void EditWindow::processEnts(const std::vector<std::string>& entities) {
  if (allEnt.size() > 5) allEnt.resize(5);
  std::vector<std::string> sorted = entities;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) newEntMaybe(name);
}

}  // namespace vem
