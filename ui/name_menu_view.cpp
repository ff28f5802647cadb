/*
 * Mirrors a NameMenu tree into Tk menus, creating submenus only when they are needed. show builds
 * the tree, lets plan record where names and cascades go, and fills the top menu; a menu's post
 * command then refreshes its colours and makes the menus one level below. entryOf makes the menus
 * on the way to a name at once, so that setEntryState can reach it. Colours are matched late:
 * setForegrounds raises a generation number, and refresh compares it with the one noted for the
 * menu.
 */
#include "ui/name_menu_view.h"

#include "model/syntax.h"

namespace vem {

NameMenuView::NameMenuView(tk::Interp& interp, std::string path, int protect, int depth,
                           std::function<std::u32string(const std::string&)> labelOf,
                           std::function<tk::Obj(const std::string&)> commandOf)
    : tk_(interp), path_(std::move(path)), protect_(protect), depth_(depth), labelOf_(std::move(labelOf)),
      commandOf_(std::move(commandOf)) {
  posting_ = tk_.ownCommand("vem::nameMenuPosted", [this](const tk::Args& args) {
    refresh(args.at(0));
    makeChildren(args.at(0));
    return tk::Flow::Continue;
  });
  // One command serves the top menu and the submenus; the path appended here tells the handler
  // which one is being posted.
  tk_.call({path_, "configure", "-postcommand", tk::Obj::list(std::vector<std::string>{posting_.name(), path_})});
}

void NameMenuView::show(long version, const std::function<std::vector<std::string>()>& names) {
  if (shownVersion_ == version) return;
  // The new tree is complete before clear runs, so an exception from names or labelOf_ leaves the
  // present menu as it was.
  auto menu = std::make_unique<NameMenu>(depth_);
  for (const std::string& name : names()) menu->addCommand(labelOf_(name), name);
  // levels_ points into the tree that shown_ owns, so it is emptied before that tree is replaced.
  clear();
  shown_ = std::move(menu);
  plan(*shown_, path_);
  fill(*shown_, path_);
  shownVersion_ = version;
}

// Removes the name entries (above the fixed ones) and their submenus.
void NameMenuView::clear() {
  const std::string end = tk_.call({path_, "index", "end"}).str();
  const int last = end == "none" ? -1 : std::stoi(end);
  // With 12 entries of which 2 are fixed, the end index is 11, names is 10 and entries 0 to 9 are
  // deleted.
  const int names = last + 1 - protect_;
  if (names > 0) tk_.call({path_, "delete", 0, names - 1});
  for (const auto& [submenu, level] : levels_)
    if (level.made) tk_.call({"destroy", submenu});
  levels_.clear();
  children_.clear();
  entries_.clear();
  shownColours_.clear();
  refreshed_.clear();
}

void NameMenuView::plan(const NameMenu& names, const std::string& path) {
  int index = 0;
  for (const NameMenu::Entry& entry : names.entries()) {
    if (entry.submenu) {
      // Submenus are all direct children of the top menu, numbered in the order met: a first
      // cascade gets n0, one inside it n1, the next one beside the first n2.
      const std::string sub = path_ + ".n" + std::to_string(levels_.size());
      levels_.emplace(sub, Level{entry.submenu.get(), path, index});
      // The order here has to be that of the entries: fill and refresh pair the k-th cascade of a
      // menu with its k-th path.
      children_[path].push_back(sub);
      plan(*entry.submenu, sub);
    } else {
      entries_[entry.name] = {path, index};
    }
    ++index;
  }
}

// Each cascade gets the name its menu will have when it is made.
void NameMenuView::fill(const NameMenu& names, const std::string& path) {
  const std::vector<std::string>& subs = children_[path];
  size_t cascades = 0;
  int index = 0;
  for (const NameMenu::Entry& entry : names.entries()) {
    const std::string label = toUtf8(entry.label);
    if (entry.submenu) {
      const std::string& sub = subs.at(cascades++);
      Level& level = levels_.at(sub);
      level.colour = foregroundOf(*entry.submenu);
      tk_.call({path, "insert", index, "cascade", "-label", label, "-underline", entry.underline, "-menu", sub,
                "-foreground", level.colour, "-activeforeground", level.colour});
    } else {
      const std::string colour = shownColours_[entry.name] = foregroundOf(entry.name);
      tk_.call({path, "insert", index, "command", "-label", label, "-underline", entry.underline, "-command",
                commandOf_(entry.name), "-foreground", colour, "-activeforeground", colour});
    }
    ++index;
  }
  refreshed_[path] = generation_;
}

void NameMenuView::make(const std::string& path) {
  auto found = levels_.find(path);
  if (found == levels_.end() || found->second.made) return;
  Level& level = found->second;
  // Parents come first, up to the top menu, which has no level and so ends the recursion;
  // setEntryState configures entries in each of them.
  make(level.parent);
  tk_.call({"menu", path, "-tearoff", 0, "-font", tk_.call({path_, "cget", "-font"}), "-postcommand",
            tk::Obj::list(std::vector<std::string>{posting_.name(), path})});
  level.made = true;
  fill(*level.names, path);
}

void NameMenuView::makeChildren(const std::string& path) {
  auto found = children_.find(path);
  if (found == children_.end()) return;
  for (const std::string& sub : found->second) make(sub);
}

std::optional<std::pair<std::string, int>> NameMenuView::entryOf(const std::string& name) {
  auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  make(found->second.first);
  refresh(found->second.first);
  return found->second;
}

bool NameMenuView::setEntryState(const std::string& name, bool enable) {
  const std::optional<std::pair<std::string, int>> found = entryOf(name);
  if (!found) return false;
  auto [menu, index] = *found;
  tk_.call({menu, "entryconfigure", index, "-state", enable ? "normal" : "disabled"});
  // Goes up one menu per turn until the top one, which is not in levels_. A cascade of two names
  // stays normal when one is disabled and turns disabled with the second; enabling either brings
  // back the cascade and those above it.
  for (auto up = levels_.find(menu); up != levels_.end(); up = levels_.find(menu)) {
    const bool none = allDisabled(menu);
    menu = up->second.parent;
    tk_.call({menu, "entryconfigure", up->second.index, "-state", none ? "disabled" : "normal"});
  }
  return true;
}
// Taken by each menu when it is next posted.
void NameMenuView::setForegrounds(std::map<std::string, std::string> colours, const std::string& urgent) {
  if (colours == foregrounds_ && urgent == urgent_) return;
  foregrounds_ = std::move(colours);
  urgent_ = urgent;
  ++generation_;
}

// Only the entries whose colour changed are configured.
void NameMenuView::refresh(const std::string& menu) {
  const auto level = levels_.find(menu);
  const NameMenu* names = level != levels_.end() ? level->second.names : menu == path_ ? shown_.get() : nullptr;
  if (!names || refreshed_[menu] == generation_) return;
  refreshed_[menu] = generation_;
  int index = 0;
  size_t cascades = 0;
  for (const NameMenu::Entry& entry : names->entries()) {
    // A reference, so the assignment below also updates the stored colour that the next refresh
    // compares with.
    std::string& shown = entry.submenu ? levels_.at(children_[menu].at(cascades++)).colour : shownColours_[entry.name];
    const std::string wanted = entry.submenu ? foregroundOf(*entry.submenu) : foregroundOf(entry.name);
    // The colour stays while the entry is highlighted.
    if (shown != wanted) tk_.call({menu, "entryconfigure", index, "-foreground", wanted, "-activeforeground", wanted});
    shown = wanted;
    ++index;
  }
}

std::string NameMenuView::foregroundOf(const std::string& name) const {
  const auto found = foregrounds_.find(name);
  // For a menu entry, Tk takes an empty colour to mean the menu's own.
  return found == foregrounds_.end() ? "" : found->second;
}

// A cascade shows the colour all the names under it share, or the urgent
// one when any of them has it.
std::string NameMenuView::foregroundOf(const NameMenu& names) const {
  std::optional<std::string> shared;
  bool mixed = false;
  for (const NameMenu::Entry& entry : names.entries()) {
    const std::string colour = entry.submenu ? foregroundOf(*entry.submenu) : foregroundOf(entry.name);
    // The nested call returns the urgent colour as well, so it rises through all the levels above
    // the name.
    if (!urgent_.empty() && colour == urgent_) return urgent_;
    // Comparing with the previous colour is enough because mixed stays set: blue and blue give
    // blue, but a third name without a colour makes the result empty.
    mixed = mixed || (shared && colour != *shared);
    shared = colour;
  }
  return mixed ? "" : shared.value_or("");
}

bool NameMenuView::allDisabled(const std::string& menu) const {
  const std::string end = tk_.call({menu, "index", "end"}).str();
  if (end == "none") return true;
  for (int i = 0, last = std::stoi(end); i <= last; ++i) {
    // Entries after the first separator do not count.
    if (tk_.call({menu, "type", i}).str() == "separator") break;
    if (tk_.call({menu, "entrycget", i, "-state"}).str() != "disabled") return false;
  }
  return true;
}

}  // namespace vem
