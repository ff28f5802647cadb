#include "editing/path_strip.h"

#include "model/children.h"
#include "model/tag_names.h"

namespace vem {
namespace {

constexpr const char* kSeparator = " \u203a ";
constexpr const char* kSeparatorTag = "separator";
constexpr const char* kElided = "\u2026 \u203a ";
constexpr const char* kFont = "TkDefaultFont";
constexpr int kPadding = 4;

std::string levelTag(std::size_t level) { return "level" + std::to_string(level); }

}  // namespace

int PathStrip::create(const std::string& master) {
  const std::string path = master + ".path";
  p_.tk.call({"text", path, "-height", 1, "-wrap", "none", "-borderwidth", 0, "-highlightthickness", 0, "-relief",
              "flat", "-font", kFont, "-cursor", "left_ptr", "-takefocus", 0, "-padx", kPadding});
  strip_.emplace(p_.tk, path);
  strip_->configure({{"-background", tk::Widget(p_.tk, master).cget("-background").str()}});
  strip_->tagConfigure(kSeparatorTag, {{"-foreground", kSeparatorColour}});
  p_.tk.call({"pack", path, "-side", "top", "-fill", "x"});
  // Without the Text class's bindings a click selects nothing and leaves the
  // keyboard with the document; the names' own bindings still run.
  p_.tk.call({"bindtags", path, tk::Obj::list(std::vector<std::string>{path, ".", "all"})});
  chosen_ = p_.notifier.command("vem::pathChosen", [this](const tk::Args& args) { choose(std::stoul(args.at(0))); });
  draw();
  p_.tk.updateIdleTasks();
  return strip_->reqHeight();
}

void PathStrip::cursorMayHaveMoved() {
  if (pending_ || !strip_) return;
  pending_ = true;
  p_.tk.afterIdle([this] { update(); });
}

void PathStrip::documentChanged(const std::optional<std::string>& textOnlyFrom) {
  stale_ = true;
  // What was learned of elements on lines before the change still holds.
  seen_.erase(textOnlyFrom ? seen_.lower_bound({tk::Position::parse(*textOnlyFrom).line, 0}) : seen_.begin(),
              seen_.end());
  walk_.reset();
  nextSlice_.cancel();
  cursorMayHaveMoved();
}

// Runs outside the notifier's fault report: that report asks for another
// update after it, which would keep Tk's idle queue busy for ever.
void PathStrip::update() {
  pending_ = false;
  if (!p_.tk.rootExists() || !p_.text || !p_.text->exists() || !strip_->exists()) return;
  if (p_.building()) {  // drawn again once the build is done
    stale_ = true;
    path_.clear();
    return draw();
  }
  std::string at = p_.text->index("insert");
  // An element the cursor stands on, selected, is named too: the walk
  // starts within its name (its first character would begin a range there).
  const std::optional<tk::Range> selected = p_.text->tagNextRange(tag::Sel, at);
  if (selected && selected->start == at) {
    const std::optional<Child> element = nextElement(p_.markup, at, Markup::alongLine(at, 2));
    if (element && element->whole.start == at) at = Markup::alongLine(at, 2);
  }
  if (!stale_ && at == walkedFrom_) return;
  stale_ = false;
  walkedFrom_ = at;
  walk_.emplace(p_.markup, at, seen_);
  nextSlice_.cancel();
  walkOn();
}

// A slice of a millisecond, so that a key typed meanwhile waits no longer.
void PathStrip::walkOn() {
  constexpr std::chrono::milliseconds kSlice{1};
  if (!p_.tk.rootExists()) return walk_.reset();  // the program is ending
  try {
    if (!walk_->walkUntil(std::chrono::steady_clock::now() + kSlice))
      return nextSlice_.whenIdle([this] { walkOn(); });
    path_.assign(walk_->found().rbegin(), walk_->found().rend());
  } catch (const MarkupError&) {
    path_.clear();
  }
  walk_.reset();
  draw();
  walked(path_);
}

// The outer names give way to "…" where the line is too narrow for all:
// the element the cursor is in always shows.
void PathStrip::draw() {
  strip_->configure({{"-state", "normal"}});
  strip_->del("1.0", "end");
  std::vector<std::string> labels;
  for (const Ancestor& element : path_) labels.push_back(pathLabel(p_.markup, element.gi, element.name));
  const std::size_t first = firstShown(labels);
  if (first > 0) strip_->insert("end", kElided, {kSeparatorTag});
  for (std::size_t level = first; level < path_.size(); ++level) {
    if (level > first) strip_->insert("end", kSeparator, {kSeparatorTag});
    const std::string tag = levelTag(level);
    strip_->insert("end", labels[level], {tag});
    if (level < shownLevels_) continue;
    // Names look like links and are underlined under the pointer.
    strip_->tagConfigure(tag, {{"-foreground", kNameColour}});
    strip_->tagBind(tag, "<Button-1>", chosen_.name() + " " + std::to_string(level));
    strip_->tagBind(tag, "<Enter>", strip_->path() + " tag configure " + tag + " -underline 1");
    strip_->tagBind(tag, "<Leave>", strip_->path() + " tag configure " + tag + " -underline 0");
    shownLevels_ = level + 1;
  }
  strip_->configure({{"-state", "disabled"}});
}

std::size_t PathStrip::firstShown(const std::vector<std::string>& labels) const {
  const int room = strip_->width() - 2 * kPadding;
  if (room <= 2 * kPadding) return 0;  // not laid out yet
  const auto measure = [this](const std::string& text) {
    return p_.tk.call({"font", "measure", kFont, text}).toInt();
  };
  std::size_t first = 0;
  int width = 0;
  for (std::size_t level = 0; level < labels.size(); ++level) width += measure(labels[level]) + measure(kSeparator);
  while (first + 1 < labels.size() && width > room) {
    width -= measure(labels[first]) + measure(kSeparator);
    if (first++ == 0) width += measure(kElided);
  }
  return first;
}

std::string PathStrip::shown() const { return strip_ ? strip_->get("1.0", "end-1c") : std::string(); }

void PathStrip::choose(std::size_t level) {
  if (level >= path_.size() || !p_.text) return;
  p_.cursor.setPointMaybe(path_[level].name.start);
  p_.text->see("insert");
  p_.text->focus();
  cursorMayHaveMoved();
}

}  // namespace vem
