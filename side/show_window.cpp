/*
 * Builds a Tk window of a scrolled text and fills it, as "Extras" with what surrounds a document's
 * body, or as another type with a tag for error lines. The Extras text is a prolog, a
 * two-character icon in place of the body, and an epilog, with the mark "eop" just before the
 * icon. Once the lines and the icon are in, ready() puts the XML declaration on top, fits the
 * height and locks the text. The surroundings are then read from the live text, or from the copies
 * saveContents() took.
 */
#include "side/show_window.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/tag_names.h"

namespace vem {

ShowWindow::ShowWindow(tk::Interp& tk, const std::string& path, const std::string& type_, int width_, int lines_,
                       const std::optional<std::string>& icon, int headline)
    : frame(path), type(type_), text(tk, path + ".text"), width(width_), lines(lines_), maxlines(lines_), tk_(tk),
      headline_(headline) {
  MyToplevel window(tk, frame, {{"-class", "Tk"}}, std::nullopt, icon);
  const std::string title = std::string(kProgramTitle) + ": " + type;
  tk::Widget(tk, frame).setTitle(title);
  tk::Widget(tk, frame).setIconName(title);
  const std::string scroller = frame + ".scroll";
  tk.call({"scrollbar", scroller, "-command", tk::Obj::list(std::vector<std::string>{text.path(), "yview"})});
  // Packed before the text, so that in a window made too small the text loses room before the
  // scroll bar does.
  tk.call({"pack", scroller, "-side", "right", "-fill", "both"});
  const bool extras = type == "Extras";
  tk.call({"text", text.path(), "-wrap", "word", "-width", width, "-height", lines, "-font",
           extras ? "vemmediumbold" : "vemmedium", "-yscrollcommand",
           tk::Obj::list(std::vector<std::string>{scroller, "set"})});
  tk.call({"pack", text.path(), "-side", "right", "-fill", "both", "-expand", 1});
  if (extras) {
    text.tagConfigure(kPlain, {{"-font", "vemmedium"}});
    text.tagConfigure(tag::Hot, {{"-foreground", "red"}});
    text.tagConfigure(tag::Spot, {{"-background", "red"}});
    // The copies are taken while the text still exists: the scroll bar, made
    // first, is destroyed first.
    tk.bind(scroller, "<Destroy>", "vem::extrasDestroyed contents");
    tk.bind(text.path(), "<Destroy>", "vem::extrasDestroyed text");
  } else {
    text.tagConfigure(tag::ErrorLine, {{"-background", "grey"}});
    tk.bind(text.path(), "<Destroy>", "vem::errorsDestroyed");
  }
  tk.bind(frame, "<FocusIn>", "vem::focusText");
  position();
}

// Puts the window below the main one, or higher if it would run off the screen. With the main
// window ending at 750 on a screen of 900, and 200 + 30 needed, safe is 670, so it goes there,
// overlapping, 15 pixels further left.
void ShowWindow::position() {
  const tk::Widget root(tk_, "."), window(tk_, frame);
  const int under = root.rootY() + root.height();
  const int left = root.rootX() + (type == "Errors" ? 20 : 0);
  const int safe = root.screenHeight() - (window.reqHeight() + headline_);
  if (safe < under)
    window.geoChange(left - 15, safe);
  else
    window.geoChange(left, under);
}

void ShowWindow::newName(const std::string& name) {
  const std::string title = std::string(kProgramTitle) + ": " + type + " for " + name;
  const tk::Widget window(tk_, frame);
  window.setTitle(title);
  window.setIconName(title);
}

void ShowWindow::insertLine(const std::string& left, const std::string& mid, const std::string& right) {
  empty = false;
  if (text.position("insert").column != 0) text.insert("insert", "\n", {});
  text.insert("insert", left, {});
  text.insert("insert", mid, {kPlain});
  text.insert("insert", right, {});
}

void ShowWindow::insertDocIcon() {
  if (text.position("insert").column != 0) text.insert("insert", "\n", {});
  const std::string at = text.index("insert");
  text.insert("insert", "\u00ab\u00bb", {tag::Hot});
  // Set only after the icon is in: a Tk mark moves right with text inserted at it, so an earlier
  // one would end up behind the icon.
  text.markSet("eop", at);
}

void ShowWindow::clear(std::optional<int> newLines) {
  // A disabled Tk text ignores the program's insertions and deletions too.
  if (!enabled) enable();
  text.del("1.0", "end");
  empty = true;
  if (newLines && *newLines != lines) {
    lines = *newLines;
    text.configure({{"-height", lines}});
  }
}

void ShowWindow::enable() {
  text.configure({{"-state", "normal"}});
  enabled = true;
}

void ShowWindow::disable() {
  text.configure({{"-state", "disabled"}});
  enabled = false;
}

bool ShowWindow::ready(const xml::Doctype* doctype, const std::optional<std::string>& asWritten) {
  text.markSet("insert", "1.0");
  // Must be judged before the declaration adds its own line: true if the text has a single line so
  // far.
  minimal = doctype ? text.index("2.0") == text.index("end") : true;
  constexpr std::size_t kOpen = 5, kClose = 2;  // "<?xml", "?>"
  if (asWritten) {
    insertLine("<?xml", asWritten->substr(kOpen, asWritten->size() - kOpen - kClose), "?>\n");
  } else {
    // Without a doctype the line becomes <?xml version='1.0' standalone='yes'?>.
    const std::string encoding = doctype ? doctype->encoding : "unspecified-ascii-superset";
    const std::string standalone = doctype ? doctype->sdd : "yes";
    std::string declaration = " version='1.0'";
    if (encoding != "unspecified-ascii-superset" && encoding != "unknown") declaration += " encoding='" + encoding + "'";
    if (standalone != "unspecified") declaration += " standalone='" + standalone + "'";
    insertLine("<?xml", declaration, "?>\n");
  }
  // "end" lies on the line after the last one: at 4.0 there are 3 lines. The height is only ever
  // reduced here.
  maxlines = text.position("end").line - 1;
  if (maxlines < lines) {
    lines = maxlines;
    text.configure({{"-height", lines}});
    // Lets the new height reach the window's requested size, which position() reads.
    tk_.updateIdleTasks();
    position();
  }
  disable();
  return minimal;
}

void ShowWindow::saveContents() {
  if (dying || empty) return;
  prolog = text.get("1.0", "eop");
  // Three characters on from the mark: the icon's two and the line break after it.
  epilog = text.get("eop+3c", "end");
  plain = text.tagRanges(kPlain);
}

// A dying save uses the stored copies, since the widget may be gone.
std::string ShowWindow::compose(const std::string& body, bool dyingSave) const {
  if (dyingSave) return prolog + body + epilog;
  return prologText() + body + epilogText();
}

std::string ShowWindow::epilogText() const { return text.get("eop+3c", "end"); }

std::string ShowWindow::prologText() const { return text.get("1.0", "eop"); }

// Expects an empty text: the insertion cursor at 1.0 is pushed along by the prolog, so the icon
// and epilog land after it.
void ShowWindow::restore(const std::string& oldProlog, const std::string& oldEpilog,
                         const std::vector<tk::Range>& oldPlain) {
  enable();
  text.insert("1.0", oldProlog, {});
  insertDocIcon();
  // A non-empty epilog ends with the text's own final line break.
  if (!oldEpilog.empty()) text.insert("insert", std::string(1, '\n').append(oldEpilog, 0, oldEpilog.size() - 1), {});
  // The text is laid out as it was, so the ranges stand where they stood.
  for (const tk::Range& range : oldPlain) text.tagAdd(kPlain, range.start, range.end);
  prolog = oldProlog;
  epilog = oldEpilog;
  plain = oldPlain;
  empty = false;
  disable();
}

ShowWindow::Surroundings ShowWindow::surroundings() const {
  return {text.get("1.0", "eop"), text.get("eop+3c", "end"), minimal, text.tagRanges(kPlain)};
}

void ShowWindow::putBack(const Surroundings& lines) {
  clear();
  restore(lines.prolog, lines.epilog, lines.plain);
  // Neither clear() nor restore() sets this, and ready() is not run again.
  minimal = lines.minimal;
}

}  // namespace vem
