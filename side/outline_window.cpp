#include "side/outline_window.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/my_toplevel.h"
#include "model/constants.h"

namespace vem {
namespace {

constexpr const char* kRoot = "root";
constexpr int kWidth = 360;
constexpr int kFrameAllowance = 40;  // a window manager's title bar and borders

std::string placeholderOf(const std::string& item) { return item + "~"; }

// Each row's element carries a mark in the text where its start tag's name
// begins: the text moves it with every change, so after an edit a row is
// found again by its element, not by its place among its siblings.
std::string markOf(const std::string& item) { return "outline:" + item; }

}  // namespace

std::string OutlineWindow::command(const std::string& prefix, std::function<void(const tk::Args&)> action) {
  commands_.push_back(p_.notifier.command(prefix, std::move(action)));
  return commands_.back().name();
}

void OutlineWindow::build() {
  MyToplevel window(p_.tk, path, {{"-class", "Tk"}}, std::nullopt, p_.icon);
  window.setTitle(std::string(kProgramTitle) + " Outline");
  const std::string scroll = path + ".scroll";
  p_.tk.call({"ttk::treeview", tree, "-show", "tree", "-selectmode", "browse", "-yscrollcommand",
              tk::Obj::list(std::vector<std::string>{scroll, "set"})});
  p_.tk.call({"ttk::scrollbar", scroll, "-command", tk::Obj::list(std::vector<std::string>{tree, "yview"})});
  p_.tk.call({"pack", scroll, "-side", "right", "-fill", "y"});
  p_.tk.call({"pack", tree, "-side", "left", "-fill", "both", "-expand", 1});
  p_.tk.bindCommand(tree, "<<TreeviewOpen>>", command("vem::outlineOpened", [this](const tk::Args&) { opened(); }));
  const std::string clicked = command("vem::outlineClicked", [this](const tk::Args& args) {
    const std::string element = p_.tk.call({tree, "identify", "element", args.at(0), args.at(1)}).str();
    if (element.find("indicator") != std::string::npos) return;  // a click that opens or closes
    go(p_.tk.call({tree, "identify", "item", args.at(0), args.at(1)}).str());
  });
  p_.tk.bindCommand(tree, "<ButtonRelease-1>", clicked, {"%x", "%y"});
  // Return goes to the row's element, and no further: the class binding would open or close the row.
  commands_.push_back(p_.tk.ownCommand("vem::outlineReturn", [this](const tk::Args&) {
    p_.notifier.reportFaults([this] { go(p_.tk.call({tree, "focus"}).str()); });
    return tk::Flow::Break;
  }));
  p_.tk.bindCommand(tree, "<Return>", commands_.back().name());
  const std::string toText = command("vem::outlineLeft", [this](const tk::Args&) {
    if (p_.text) p_.text->focus();
  });
  p_.tk.bindCommand(tree, "<Escape>", toText);
  p_.tk.call({"wm", "protocol", path, "WM_DELETE_WINDOW", command("vem::outlineClosed", [this](const tk::Args&) {
                tk::Widget(p_.tk, path).withdraw();
                if (p_.text) p_.text->focus();
              })});
  tk::Widget(p_.tk, path).withdraw();  // shown, and placed, by show()
  built_ = true;
}

// Placed and sized the first time it shows after being closed; a window
// already shown keeps where the user put it.
void OutlineWindow::show() {
  if (!built_ || !tk::Widget(p_.tk, path).exists()) build();
  const tk::Widget window(p_.tk, path), root(p_.tk, ".");
  if (!shown()) {
    p_.tk.updateIdleTasks();  // the main window's size as it is now
    const int y = root.rootY();
    const int height = std::min(root.height(), root.screenHeight() - y - kFrameAllowance);
    p_.tk.call({"wm", "geometry", path, std::to_string(kWidth) + "x" + std::to_string(std::max(height, 100))});
    if (roomBesideMain(p_.tk, kWidth))
      placeBesideMain(p_.tk, path, kWidth);
    else
      window.geoChange(root.screenWidth() - kWidth, y);  // over the main window's right edge
  }
  window.deiconify();
  window.raise();
  tk::Widget(p_.tk, tree).focus();
  refresh();
}

bool OutlineWindow::shown() const {
  return built_ && p_.tk.rootExists() && tk::Widget(p_.tk, path).exists() &&
         p_.tk.call({"wm", "state", path}).str() == "normal";
}

// Called for every key that changes the text: the rows' places, which moved,
// are only marked stale here, and let go when the rows are read again.
void OutlineWindow::documentChanged() {
  fills_.clear();
  nextSlice_.cancel();
  stale_ = true;
  if (!shown()) return;
  refresh_.start(kPauseMs, [this] {
    if (shown()) p_.notifier.reportFaults([this] { refresh(); });
  });
}

// The document element's row, then the children of every open row, read again.
void OutlineWindow::refresh() {
  refresh_.cancel();
  nextSlice_.cancel();
  fills_.clear();
  rows_.clear();
  starts_.clear();
  stale_ = false;
  const bool ready = p_.text && !p_.building();  // read again once the build is done
  const std::optional<Child> root = ready ? nextElement(p_.markup, "1.0") : std::nullopt;
  if (!root) return drop(p_.tk.call({tree, "children", ""}).strings());
  if (!p_.tk.call({tree, "exists", kRoot}).toBool())
    p_.tk.call({tree, "insert", "", "end", "-id", kRoot, "-open", 1});
  p_.text->markSet(markOf(kRoot), root->name.start);
  rows_[kRoot] = {*root, outlineLabel(p_.markup, *root)};
  starts_[tk::Position::parse(root->name.start)] = kRoot;
  p_.tk.call({tree, "item", kRoot, "-text", rows_[kRoot].label});
  queue(kRoot);
}

void OutlineWindow::queue(const std::string& item, bool first) {
  const Row& row = rows_.at(item);
  Fill fill{item, "", "", {}};
  for (const std::string& child : p_.tk.call({tree, "children", item}).strings()) {
    const std::string mark = markOf(child);
    if (p_.text->markExists(mark) && fill.had.emplace(p_.text->index(mark), child).second) continue;
    drop({child});  // the placeholder, or a row whose element went where another's is
  }
  if (const std::optional<tk::Range> content = contentOf(p_.markup, row.element)) {
    fill.from = content->start;
    fill.to = content->end;
  }
  first ? fills_.push_front(std::move(fill)) : fills_.push_back(std::move(fill));
  if (!nextSlice_.pending()) nextSlice_.whenIdle([this] { fillOn(); });
}

// A slice of 4 ms: keys typed meanwhile wait no longer, and Tk draws the
// rows between slices.
void OutlineWindow::fillOn() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
  if (!shown()) return fills_.clear();  // closed, or the program is ending
  p_.notifier.reportFaults([&] {
    try {
      while (!fills_.empty() && std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 8 && !fills_.empty(); ++i) {
          if (fillStep(fills_.front())) continue;
          Fill done = std::move(fills_.front());
          fills_.pop_front();
          finish(done);
        }
      }
    } catch (...) {
      fills_.clear();
      throw;
    }
  });
  if (!fills_.empty()) nextSlice_.whenIdle([this] { fillOn(); });
}

bool OutlineWindow::fillStep(Fill& fill) {
  if (fill.from.empty()) return false;
  const std::optional<Child> child = nextElement(p_.markup, fill.from, fill.to);
  if (!child) return false;
  fill.from = child->whole.end;
  rowFor(fill, *child);
  return true;
}

// The rows whose elements are gone go, with the marks of all below them.
void OutlineWindow::finish(Fill& fill) {
  std::vector<std::string> gone;
  for (const auto& [place, item] : fill.had) gone.push_back(item);
  drop(gone);
  p_.tk.call({tree, "children", fill.item, tk::Obj::list(fill.order)});  // in the text's order, in one go
  followOn();
}

void OutlineWindow::drop(const std::vector<std::string>& items) {
  if (items.empty()) return;
  for (const std::string& item : items) {
    if (p_.text && p_.text->exists()) p_.text->markUnset(markOf(item));
    drop(p_.tk.call({tree, "children", item}).strings());
  }
  p_.tk.call({tree, "delete", tk::Obj::list(items)});
}

// The fill's next child row: the row of the same element, or a new one
// at the end (a row put at an index costs a walk over its siblings; the
// order is set once the fill ends).
std::string OutlineWindow::rowFor(Fill& fill, const Child& child) {
  std::string item;
  if (const auto same = fill.had.find(child.name.start); same != fill.had.end()) {
    item = same->second;
    fill.had.erase(same);
  } else {
    item = "o" + std::to_string(++items_);
    p_.tk.call({tree, "insert", fill.item, "end", "-id", item});
    p_.text->markSet(markOf(item), child.name.start);
  }
  fill.order.push_back(item);
  Row& row = rows_[item] = {child, outlineLabel(p_.markup, child)};
  if (p_.tk.call({tree, "item", item, "-text"}).str() != row.label)
    p_.tk.call({tree, "item", item, "-text", row.label});
  starts_[tk::Position::parse(child.name.start)] = item;
  if (p_.tk.call({tree, "item", item, "-open"}).toBool())
    queue(item);
  else
    closedRow(item, child);
  return item;
}

// A closed row keeps no children: one placeholder shows that it has some.
void OutlineWindow::closedRow(const std::string& item, const Child& element) {
  const std::optional<tk::Range> content = contentOf(p_.markup, element);
  const bool hasChildren = content && nextElement(p_.markup, content->start, content->end);
  const std::vector<std::string> had = p_.tk.call({tree, "children", item}).strings();
  if (hasChildren && had.size() == 1 && had[0] == placeholderOf(item)) return;
  drop(had);
  if (hasChildren) p_.tk.call({tree, "insert", item, "end", "-id", placeholderOf(item), "-text", "\u2026"});
}

void OutlineWindow::opened() {
  const std::string item = p_.tk.call({tree, "focus"}).str();
  if (!stale_ && rows_.contains(item) && p_.tk.call({tree, "exists", placeholderOf(item)}).toBool()) queue(item, true);
}

void OutlineWindow::follow(const std::vector<Ancestor>& path) {
  target_ = path;
  following_ = true;
  followOn();
}

// Opens the rows down to the innermost element of the path that has one
// and selects it; rows still to be read are followed when they are.
void OutlineWindow::followOn() {
  if (!following_ || stale_ || target_.empty() || !shown()) return;
  std::string deepest;
  for (std::size_t level = 0; level < target_.size(); ++level) {
    const auto found = starts_.find(tk::Position::parse(target_[level].name.start));
    if (found == starts_.end()) break;
    deepest = found->second;
    following_ = level + 1 < target_.size();  // until the innermost is reached: rows opened later stay as they are
    if (level + 1 == target_.size() || p_.tk.call({tree, "item", deepest, "-open"}).toBool()) continue;
    p_.tk.call({tree, "item", deepest, "-open", 1});
    if (p_.tk.call({tree, "exists", placeholderOf(deepest)}).toBool()) queue(deepest, true);
  }
  if (deepest.empty()) return;
  p_.tk.call({tree, "selection", "set", deepest});
  p_.tk.call({tree, "focus", deepest});
  p_.tk.call({tree, "see", deepest});
}

// By the row's mark, so that a row clicked just after an edit, before the
// rows are read again, still leads to its element (unless it went).
void OutlineWindow::go(const std::string& item) {
  if (!p_.text || p_.building() || !p_.text->markExists(markOf(item))) return;
  const std::string at = p_.text->index(markOf(item));
  const std::optional<Child> element = nextElement(p_.markup, at, Markup::alongLine(at, 1));
  if (!element || element->name.start != at) return;
  p_.cursor.setPointMaybe(at);
  p_.text->centre("insert");
  p_.text->focus();
}

std::vector<std::string> OutlineWindow::rows() const {
  std::vector<std::string> shown;
  const std::function<void(const std::string&, const std::string&)> add = [&](const std::string& item,
                                                                              const std::string& indent) {
    for (const std::string& child : p_.tk.call({tree, "children", item}).strings()) {
      shown.push_back(indent + p_.tk.call({tree, "item", child, "-text"}).str());
      if (p_.tk.call({tree, "item", child, "-open"}).toBool()) add(child, indent + "  ");
    }
  };
  if (built_) add("", "");
  return shown;
}

std::string OutlineWindow::selectedRow() const {
  const std::vector<std::string> selected = p_.tk.call({tree, "selection"}).strings();
  return selected.empty() ? "" : p_.tk.call({tree, "item", selected[0], "-text"}).str();
}

std::string OutlineWindow::itemOf(const std::string& label) const {
  for (const auto& [item, row] : rows_)
    if (row.label == label) return item;
  return "";
}

}  // namespace vem
