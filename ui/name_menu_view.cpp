#include "ui/name_menu_view.h"

#include "model/syntax.h"

namespace vem {
NameMenuView::NameMenuView(tk::Interp& interp, std::string path, int protect, int depth,
                           std::function<std::u32string(const std::string&)> labelOf,
                           std::function<tk::Obj(const std::string&)> commandOf)
    : tk_(interp), path_(std::move(path)), protect_(protect), depth_(depth), labelOf_(std::move(labelOf)),
      commandOf_(std::move(commandOf)) {}

void NameMenuView::show(long version, const std::function<std::vector<std::string>()>& names) {
  if (shownVersion_ == version) return;
  NameMenu menu(depth_);
  for (const std::string& name : names()) menu.addCommand(labelOf_(name), name);
  clear();
  render(menu, path_);
  shownVersion_ = version;
}

// Removes the name entries (above the fixed ones) and their submenus.
void NameMenuView::clear() {
  const std::string end = tk_.call({path_, "index", "end"}).str();
  const int last = end == "none" ? -1 : std::stoi(end);
  const int names = last + 1 - protect_;
  if (names > 0) tk_.call({path_, "delete", 0, names - 1});
  for (const auto& [submenu, cascade] : submenus_) tk_.call({"destroy", submenu});
  submenus_.clear();
  entries_.clear();
}

void NameMenuView::render(const NameMenu& menu, const std::string& path) {
  int index = 0;
  for (const NameMenu::Entry& entry : menu.entries()) {
    const std::string label = toUtf8(entry.label);
    if (entry.submenu) {
      const std::string sub = path_ + ".n" + std::to_string(submenus_.size());
      submenus_.emplace(sub, Cascade{path, index});
      tk_.call({"menu", sub, "-tearoff", 0, "-font", tk_.call({path_, "cget", "-font"})});
      render(*entry.submenu, sub);
      tk_.call({path, "insert", index, "cascade", "-label", label, "-underline", entry.underline, "-menu", sub});
    } else {
      tk_.call({path, "insert", index, "command", "-label", label, "-underline", entry.underline, "-command",
                commandOf_(entry.name)});
      entries_[entry.name] = {path, index};
    }
    ++index;
  }
}

std::optional<std::pair<std::string, int>> NameMenuView::entryOf(const std::string& name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

bool NameMenuView::setEntryState(const std::string& name, bool enable) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return false;
  auto [menu, index] = found->second;
  tk_.call({menu, "entryconfigure", index, "-state", enable ? "normal" : "disabled"});
  for (auto up = submenus_.find(menu); up != submenus_.end(); up = submenus_.find(menu)) {
    const bool none = allDisabled(menu);
    menu = up->second.parent;
    tk_.call({menu, "entryconfigure", up->second.index, "-state", none ? "disabled" : "normal"});
  }
  return true;
}

bool NameMenuView::allDisabled(const std::string& menu) const {
  const std::string end = tk_.call({menu, "index", "end"}).str();
  if (end == "none") return true;
  for (int i = 0, last = std::stoi(end); i <= last; ++i) {
    if (tk_.call({menu, "type", i}).str() == "separator") break;
    if (tk_.call({menu, "entrycget", i, "-state"}).str() != "disabled") return false;
  }
  return true;
}

}  // namespace vem
