/*
 * Builds one Tk toplevel the first time it is posted, then hides and shows it, so the fields and
 * options keep what was left in them. Linked Tcl variables hold those values, and query() reads
 * them afresh for each search. Searching and replacing go to p_.findReplace, after which
 * showMatches() redraws two display tags on the text. Writes to the query's variables and a
 * repeating timer lead to the same redraw; post() sets this going and close() stops it.
 */
#include "editing/find_window.h"

#include <cctype>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/tag_names.h"
#include "tk/bounded_run.h"
#include "tk/stop_request.h"
#include "tk/tcl_error.h"

namespace vem {
namespace {

constexpr const char* kInText = "text";      // where_: content and attribute values
constexpr const char* kEverywhere = "all";  // where_: markup too

}  // namespace

FindWindow::FindWindow(const Parts& parts)
    : p_(parts),
      pattern_(parts.tk, "::vem::findPattern"),
      replacement_(parts.tk, "::vem::findReplacement"),
      ignoreCase_(parts.tk, "::vem::findIgnoreCase"),
      regexp_(parts.tk, "::vem::findRegexp"),
      wholeWords_(parts.tk, "::vem::findWholeWords"),
      where_(parts.tk, "::vem::findWhere") {}

// The handle stays in commands_ for the life of this object, because widgets, bindings and traces
// hold only the command's name. That name serves as a script, so a caller may append to it, as
// fieldKeys does with "; break".
std::string FindWindow::command(std::function<void()> action) {
  commands_.push_back(p_.notifier.command("vem::find", [action = std::move(action)](const tk::Args&) { action(); }));
  return commands_.back().name();
}

void FindWindow::build() {
  MyToplevel window(p_.tk, path, {{"-class", "Tk"}}, std::nullopt, p_.icon);
  window.setTitle(std::string(kProgramTitle) + " Find and Replace");
  for (const tk::Var* text : {&pattern_, &replacement_}) text->set("");
  ignoreCase_.set(p_.settings.caseFold ? 1 : 0);
  regexp_.set(0);
  wholeWords_.set(0);
  where_.set(kInText);
  addFields();
  addOptions();
  addButtons();
  // The traces are added after the first values are set, so that setting them calls nothing. The
  // replacement has no trace, since it does not affect which text matches.
  const std::string changed = command([this] { matchesChanged(); });
  for (const tk::Var* var : {&pattern_, &ignoreCase_, &regexp_, &wholeWords_, &where_})
    p_.tk.call({"trace", "add", "variable", var->name(), "write", changed});
  p_.tk.call({"wm", "protocol", path, "WM_DELETE_WINDOW", command([this] { close(); })});
}

void FindWindow::addFields() {
  const std::string fields = path + ".fields";
  p_.tk.call({"frame", fields});
  p_.tk.call({"pack", fields, "-side", "top", "-fill", "x", "-padx", 6, "-pady", 4});
  int row = 0;
  // The underlined letters must differ across the whole window, because a second binding for the
  // same Alt key would replace the first. Index 3 of "Replace with:" is "l", which leaves Alt+r to
  // the Replace button.
  for (const auto& [name, label, underline, var] : {std::tuple{"find", "Find:", 0, &pattern_},
                                                    std::tuple{"replace", "Replace with:", 3, &replacement_}}) {
    const std::string entry = fields + "." + name;
    p_.tk.call({"label", fields + "." + name + "Label", "-text", label, "-underline", underline});
    p_.tk.call({"entry", entry, "-width", 40, "-textvariable", var->name()});
    altKey(label, underline, command([this, entry] { tk::Widget(p_.tk, entry).focus(); }));
    fieldKeys(entry);
    p_.tk.call({"grid", fields + "." + name + "Label", "-row", row, "-column", 0, "-sticky", "w"});
    p_.tk.call({"grid", entry, "-row", row++, "-column", 1, "-sticky", "we", "-pady", 2});
  }
  p_.tk.call({"grid", "columnconfigure", fields, 1, "-weight", 1});
}

// Tk's entry pastes on Control+y; here it is the document's redo and only
// that. Control+a selects the field in the Windows scheme, and goes to its
// start in the Emacs one.
void FindWindow::fieldKeys(const std::string& entry) {
  // The break matters twice: it keeps Tk's Entry class from pasting, and it keeps the event from
  // going on to the toplevel, whose own binding for these keys would redo a second time.
  for (const char* key : {"<Control-y>", "<Control-Z>"}) p_.tk.bind(entry, key, "vem::menu redo; break");
  p_.tk.bind(entry, "<Control-a>", command([this, entry] {
               if (p_.settings.unixKeys) return static_cast<void>(p_.tk.call({entry, "icursor", 0}));
               p_.tk.call({entry, "selection", "range", 0, "end"});
               p_.tk.call({entry, "icursor", "end"});
             }) + "; break");
}

void FindWindow::addOptions() {
  const std::string options = path + ".options";
  p_.tk.call({"frame", options});
  p_.tk.call({"pack", options, "-side", "top", "-fill", "x", "-padx", 6});
  for (const auto& [name, label, underline, var] : {std::tuple{"case", "Ignore case", 0, &ignoreCase_},
                                                    std::tuple{"regexp", "Regular expression", 9, &regexp_},
                                                    std::tuple{"words", "Whole words", 0, &wholeWords_}}) {
    const std::string check = options + "." + name;
    p_.tk.call({"checkbutton", check, "-text", label, "-underline", underline, "-variable", var->name()});
    p_.tk.call({"pack", check, "-side", "top", "-anchor", "w"});
    altKey(label, underline, invoking(check));
  }
  p_.tk.call({"label", options + ".where", "-text", "Look in:"});
  p_.tk.call({"pack", options + ".where", "-side", "top", "-anchor", "w", "-pady", "4 0"});
  for (const auto& [name, label, value] :
       {std::tuple{"inText", "Content and attribute values", kInText},
        std::tuple{"everywhere", "Everywhere (find only)", kEverywhere}}) {
    const std::string radio = options + "." + name;
    p_.tk.call({"radiobutton", radio, "-text", label, "-underline", 1, "-variable", where_.name(), "-value", value});
    p_.tk.call({"pack", radio, "-side", "top", "-anchor", "w"});
    altKey(label, 1, invoking(radio));
  }
}

// Invoking acts as a click does: a check button flips, a radio button is chosen, and the linked
// variable is written, which fires the trace that has the matches marked again.
std::string FindWindow::invoking(const std::string& widget) {
  return command([this, widget] { p_.tk.call({widget, "invoke"}); });
}

// Alt with the underlined letter of label runs action, anywhere in the window.
void FindWindow::altKey(const std::string& label, int underline, const std::string& action) {
  // Tk tells upper from lower case in key names, so "Find Next" with underline 5 gives "N" but
  // must bind <Alt-n>. underline has to be a valid index into label.
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(label[underline])));
  p_.tk.bind(path, std::string("<Alt-") + letter + ">", action);
}

// The buttons, and Return, Shift+Return and Escape anywhere in the window.
void FindWindow::addButtons() {
  const std::string buttons = path + ".buttons";
  p_.tk.call({"frame", buttons});
  p_.tk.call({"pack", buttons, "-side", "bottom", "-fill", "x", "-padx", 6, "-pady", 6});
  const std::string next = command([this] { findNext(); });
  const std::string previous = command([this] { findNext(true); });
  const std::string closing = command([this] { close(); });
  for (const auto& [name, label, underline, action] :
       {std::tuple{"next", "Find Next", 5, next}, std::tuple{"previous", "Find Previous", 5, previous},
        std::tuple{"replace", "Replace", 0, command([this] { replace(); })},
        std::tuple{"all", "Replace All", 8, command([this] { replaceAll(); })},
        std::tuple{"close", "Close", 0, closing}}) {
    p_.tk.call({"button", buttons + "." + name, "-text", label, "-underline", underline, "-command", action});
    p_.tk.call({"pack", buttons + "." + name, "-side", "left", "-padx", 3, "-expand", 1});
    altKey(label, underline, action);
  }
  // Keys pressed in the entries and buttons reach these bindings because a widget's bind tags
  // include its toplevel. Shift+Return runs only its own binding, as Tk picks the more specific
  // one.
  p_.tk.bind(path, "<Return>", next);
  p_.tk.bind(path, "<KP_Enter>", next);
  p_.tk.bind(path, "<Shift-Return>", previous);
  p_.tk.bind(path, "<Escape>", closing);
  // Undo and redo reach the document from here too.
  for (const char* key : {"<Control-z>", "<Alt-u>"}) p_.tk.bind(path, key, "vem::menu undo");
  for (const char* key : {"<Control-y>", "<Control-Z>"}) p_.tk.bind(path, key, "vem::menu redo");
}

void FindWindow::post() {
  if (!tk::Widget(p_.tk, path).exists()) build();
  const tk::Widget window(p_.tk, path);
  // Tk works out geometry in idle tasks, so without this the requested width of a window just
  // built would not be known when it is placed.
  p_.tk.updateIdleTasks();
  placeBesideMain(p_.tk, path, window.reqWidth());
  window.deiconify();
  window.raise();
  const tk::Widget entry(p_.tk, path + ".fields.find");
  entry.focus();
  p_.tk.call({entry.path(), "selection", "range", 0, "end"});
  open_ = true;
  matchesChanged();
  watchView();
}

void FindWindow::close() {
  // The flag falls and both timers are cancelled before the tags are removed, so that nothing
  // marks the text again afterwards.
  open_ = false;
  highlight_.cancel();
  viewWatch_.cancel();
  tk::Widget(p_.tk, path).withdraw();
  if (p_.text && p_.text->exists()) {
    p_.text->tagRemove(kHighlight, "1.0", "end");
    p_.text->tagRemove(kCurrent, "1.0", "end");
    p_.text->focus();
  }
}

FindQuery FindWindow::query() const {
  return {.pattern = pattern_.str(),
          .ignoreCase = ignoreCase_.toInt() != 0,
          .regexp = regexp_.toInt() != 0,
          .wholeWords = wholeWords_.toInt() != 0,
          .everywhere = where_.str() == kEverywhere};
}

void FindWindow::findNext(bool backward) {
  p_.textSearch.windowSearch = [this](bool back) { findNext(back); };
  p_.findReplace.findNext(query(), backward);
  showMatches();
}

void FindWindow::replace() {
  p_.findReplace.replace(query(), replacement_.str());
  showMatches();
}

void FindWindow::replaceAll() {
  p_.findReplace.replaceAll(query(), replacement_.str());
  showMatches();
}

void FindWindow::matchesChanged() {
  if (open_) highlight_.start(0, [this] { p_.notifier.reportFaults([this] { showMatches(); }); });
}

// While the window is open: the matches are marked again when the text in
// view is another (paging, scrolling, the wheel).
void FindWindow::watchView() {
  // Each run starts the next one as its last step. A run that finds the window closed or the text
  // gone returns early, which ends the watch until post() starts it again.
  viewWatch_.start(kViewWatchMs, [this] {
    if (!open_ || !p_.text || !p_.text->exists()) return;
    if (viewLines() != shownView_) p_.notifier.reportFaults([this] { showMatches(); });
    watchView();
  });
}

tk::Range FindWindow::viewLines() const {
  return {p_.text->index("@0,0 linestart"), p_.text->index("@0," + std::to_string(p_.text->height()) + " lineend")};
}

void FindWindow::showMatches() {
  const tk::Text& text = *p_.text;
  text.tagRemove(kHighlight, "1.0", "end");
  text.tagRemove(kCurrent, "1.0", "end");
  if (!open_) return;
  // The text widget may be a new one since the last time.
  text.tagConfigure(kHighlight, {{"-background", "#fff0a0"}});
  text.tagConfigure(kCurrent, {{"-background", "#ffb040"}});
  // Below the selection's tag, so selected text keeps its own colour. kCurrent is not lowered: Tk
  // gives a new tag the highest priority, so the found match shows its colour over the selection.
  text.tagLower(kHighlight, tag::Sel);
  if (const std::optional<tk::Range> current = p_.findReplace.selectedMatch())
    text.tagAdd(kCurrent, current->start, current->end);
  // Recorded before the steps that can give up. watchView() compares against it, so a view that
  // proved too slow is not tried again at every tick while it stays on screen.
  shownView_ = viewLines();
  const char* const tooSlow = "Matches are not marked: the pattern takes too long on the text in view";
  std::vector<tk::Range> matches;
  try {
    if (!quickOnView(query())) return p_.notifier.notify(tooSlow, true);
    tk::StopRequest request(kHighlightBudget);
    matches = p_.findReplace.matchesBetween(query(), shownView_.start, shownView_.end, &request);
    if (request.overran()) return p_.notifier.notify(tooSlow, true);
  } catch (const tk::TclError&) {  // a regular expression still being typed: nothing to show yet
    return;
  }
  for (const tk::Range& match : matches) text.tagAdd(kHighlight, match.start, match.end);
}

// A regular expression with back references can backtrack for minutes
// inside one search that nothing stops; it is tried on a copy of the text
// in view first.
bool FindWindow::quickOnView(const FindQuery& query) const {
  // Without back references there is no probe. A malformed expression throws from backtracks(),
  // and showMatches() catches that.
  if (query.pattern.empty() || !p_.findReplace.backtracks(query)) return true;
  const std::string view = p_.text->get(shownView_.start, shownView_.end);
  // With -all the probe goes on through the whole view instead of ending at the first match. Its
  // matches are not used; only whether it finishes in time counts.
  std::vector<tk::Obj> probe{"regexp", "-all", "-line"};
  if (query.ignoreCase) probe.emplace_back("-nocase");
  // The "--" ends the switches, so a pattern such as "-all" is searched for and not read as an
  // option.
  probe.insert(probe.end(), {"--", query.pattern, view});
  return tk::finishesWithin(kHighlightBudget, [&] { p_.tk.call(probe); });
}

}  // namespace vem
