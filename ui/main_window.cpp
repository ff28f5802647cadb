/*
 * Creates the fonts and the document's text widget, and keeps its width, key bindings and enabled
 * state in step with the settings. makeFonts has to run first, because createText divides by the
 * linespace it measures; screenwidth must be set by then too. createText builds the frame and
 * scroll bar and leaves the widget to buildText, which textKill uses again to replace a long text.
 * A resize reaches handleWidth through the binding that bindWidth sets, and that binding has to be
 * renewed for every new widget.
 */
#include "ui/main_window.h"

#include <algorithm>

#include "model/constants.h"
#include "model/markup.h"
#include "model/tag_names.h"
#include "tk/font_families.h"
#include "ui/command_table.h"

namespace vem {
namespace {

struct FontSpec {
  const char* name;
  tk::Face face;
  const char* weight;
  const char* slant;
};

// updateFonts lists these names again, so a font added here must be added there to follow a change
// of size.
constexpr FontSpec kFonts[] = {
    {"vemmedium", tk::Face::Fixed, "normal", "roman"},
    {"vemmediumbold", tk::Face::Fixed, "bold", "roman"},
    {"vemmediumbolditalic", tk::Face::Fixed, "bold", "italic"},
    {"vembss", tk::Face::Proportional, "bold", "roman"},
    {"vembiss", tk::Face::Proportional, "bold", "italic"},
};

// Binds key on the text to what command's keys run.
void bindKey(tk::Interp& tk, const std::string& text, std::string_view key, const Command& command) {
  // The blank script is not empty, as an empty one would delete the binding. It keeps the general
  // Control, Alt and Meta bindings of bindTextKeys from taking the key.
  if (command.action == KeyAction::PassOn) return tk.bind(text, std::string(key), " ");  // Tk's "all" bindings act
  std::vector<std::string_view> words{command.name};
  // Tk replaces %X and %Y by the pointer's place on the screen, and %A below by the typed
  // character.
  if (command.keyArgs == KeyArgs::Pointer) words.insert(words.end(), {"%X", "%Y"});
  if (command.keyArgs == KeyArgs::Characters) words.push_back("%A");
  tk.bindCommand(text, std::string(key), "vem::key", words);
}

}  // namespace

void MainWindow::makeFonts() {
  const std::string fixed = tk::desktopFamily(tk_, tk::Face::Fixed, "Courier");
  const std::string proportional = tk::desktopFamily(tk_, tk::Face::Proportional, "Helvetica");
  for (const FontSpec& font : kFonts)
    tk_.call({"font", "create", font.name, "-family", font.face == tk::Face::Fixed ? fixed : proportional, "-size",
              settings_.fontSize, "-weight", font.weight, "-slant", font.slant});
  linespace = tk_.call({"font", "metrics", "vemmedium", "-linespace"}).toInt();
}

std::pair<int, int> MainWindow::createText(const std::string& master, int maxHeight) {
  textFrame = master + ".textFrame";
  scroller = textFrame + ".scroll";
  tk_.call({"frame", textFrame});
  tk_.call({"pack", textFrame, "-side", "top", "-fill", "both", "-expand", 1});
  cwidth = tk_.call({"font", "measure", "vemmediumbold", "0"}).toInt();
  tk_.call({"scrollbar", scroller});
  const int scrollWidth = tk::Widget(tk_, scroller).reqWidth();
  // At most 80 columns: a screen 640 wide with a scroll bar of 15 and characters of 10 gives 62.
  const int chars = std::min(80, (screenwidth - scrollWidth) / cwidth);
  const int lines = std::min(24, (maxHeight - 8) / linespace);
  // Packed before the text, so that the scroll bar keeps its room when the window becomes too
  // small for both.
  tk_.call({"pack", scroller, "-side", "right", "-fill", "both"});
  buildText(textFrame, lines, chars);
  // Tab never moves the keyboard focus out of the text.
  for (const char* sequence : {"<Tab>", "<Shift-Tab>"}) {
    tk_.bind("all", sequence, "");
    tk_.bind(frame_, sequence, "");
  }
  return {chars, lines};
}

void MainWindow::buildText(const std::string& master, int lines, int chars) {
  const std::string path = master + ".text";
  // Registered once and kept for later widgets. It looks up scroller and viewMoved when it runs,
  // so viewMoved may be set afterwards.
  if (scrolled_.name().empty())
    scrolled_ = tk_.ownCommand("vem::scrolled", [this](const tk::Args& fractions) {
      tk_.call({scroller, "set", fractions.at(0), fractions.at(1)});
      if (viewMoved) viewMoved();
      return tk::Flow::Continue;
    });
  tk_.call({"text", path, "-wrap", "word", "-font", "vemmediumbold", "-height", lines, "-width", chars,
           "-yscrollcommand", scrolled_.name()});
  text_.emplace(tk_, path);
  showMarkupParts(*text_);
  text_->tagConfigure(tag::Note, {{"-foreground", "red"}, {"-font", "vemmediumbolditalic"}});
  text_->tagConfigure(tag::Open, {{"-foreground", "white"}, {"-background", "black"}});
  text_->tagConfigure(tag::Spot, {{"-background", "red"}});
  tk_.call({scroller, "configure", "-command", tk::Obj::list(std::vector<std::string>{path, "yview"})});
  tk_.call({"pack", path, "-side", "right", "-fill", "both", "-expand", 1});
  // Leaves out the Text class, so Tk's built-in editing keys do not act on the document; a key
  // works through bindTextKeys or the "all" bindings.
  tk_.call({"bindtags", path, tk::Obj::list(std::vector<std::string>{path, "all"})});
  bindTextKeys();
}

void MainWindow::textKill() {
  // A text of up to 199 lines is cleared in place, which keeps the widget with its tags and
  // bindings.
  if (!text_->compare("200.0", "<", "end")) {
    text_->del("1.0", "end");
    return;
  }
  // Focus and size are read before the widget is destroyed, since they are lost with it. The new
  // one takes the same path, so the old one has to go first.
  const bool hadFocus = tk_.call({"focus"}).str() == text_->path();
  const int width = text_->cget("-width").toInt();
  const int height = text_->cget("-height").toInt();
  text_->destroy();
  buildText(textFrame, height, width);
  bindWidth();
  if (hadFocus) {
    text_->focus();
    tk_.updateIdleTasks();
  }
}


void MainWindow::handleWidth(std::optional<int> eventWidth) {
  int chars = 0;
  if (eventWidth) {
    // Setting -width can itself cause a Configure event, and this stops the repetition. With 80
    // columns of 10 pixels, widths from 806 to 810 change nothing.
    if (std::abs(textWidth * cwidth + 8 - *eventWidth) <= 2) return;
    chars = (*eventWidth - 8) / cwidth;
  } else {
    chars = std::min(80, (screenwidth - tk::Widget(tk_, scroller).reqWidth()) / cwidth);
  }
  text_->configure({{"-width", chars}});
  textWidth = text_->cget("-width").toInt();
  // Integer division: 80 columns give 72, and 75 give 68.
  fillCol = textWidth - textWidth / 10;
  // Tk works these expressions out when they are used, so they follow the cursor. On a line
  // shorter than the count they point past its end, into later text.
  fcIndex = "insert linestart+" + std::to_string(fillCol) + "c";
  twIndex = "insert linestart+" + std::to_string(textWidth) + "c";
}

void MainWindow::bindWidth() { tk_.bind(text_->path(), "<Configure>", "vem::handleWidth %w"); }

void MainWindow::updateFonts() {
  // Unbound until the new sizes have settled in the update below; otherwise handleWidth would turn
  // the passing pixel widths into a new number of columns.
  tk_.bind(text_->path(), "<Configure>", "");
  for (const char* font : {"vemmedium", "vemmediumbold", "vemmediumbolditalic", "vembss", "vembiss"})
    tk_.call({"font", "configure", font, "-size", settings_.fontSize});
  cwidth = tk_.call({"font", "measure", "vemmediumbold", "0"}).toInt();
  linespace = tk_.call({"font", "metrics", "vemmedium", "-linespace"}).toInt();
  tk_.update();
  if (sideWindows_.wrapperVis && sideWindows_.wrapper) sideWindows_.wrapper->position();
  bindWidth();
}

// The other scheme's own keys go first, then the common keys are bound,
// then the scheme's own, which win where both bind a key: after a change of
// scheme exactly the bindings of a fresh start are left.
void MainWindow::bindTextKeys() {
  const std::string& t = text_->path();
  const KeyScheme scheme = schemeOf(settings_.unixKeys);
  const auto own = [](const Command& command, KeyScheme which) -> const std::vector<std::string_view>& {
    return which == KeyScheme::Emacs ? command.emacsKeys : command.windowsKeys;
  };
  const KeyScheme other = scheme == KeyScheme::Emacs ? KeyScheme::Windows : KeyScheme::Emacs;
  // An empty script removes a binding. A key that the current scheme shares is bound again by the
  // loops below, so this pass must come first.
  for (const Command& command : commandTable())
    for (std::string_view key : own(command, other)) tk_.bind(t, std::string(key), "");
  for (const Command& command : commandTable())
    for (std::string_view key : command.commonKeys) bindKey(tk_, t, key, command);
  for (const Command& command : commandTable())
    for (std::string_view key : own(command, scheme)) bindKey(tk_, t, key, command);
  // Tk runs the most specific binding that matches, so these get just the modified keys that have
  // no binding of their own.
  tk_.bind(t, "<Alt-KeyPress>", "vem::otherKey Alt %K %A");
  tk_.bind(t, "<Control-KeyPress>", "vem::otherKey Control %K %A");
  tk_.bind(t, "<Meta-KeyPress>", "vem::otherKey Meta %K %A");
  // The text can be made before the menu bar, which sets its own accelerators when it is created.
  if (menuBar_.built()) menuBar_.configControlMenu(scheme);
}

void MainWindow::enable() {
  // A disabled Tk text ignores deletions, so it must be normal before textKill can clear the note.
  text_->configure({{"-state", "normal"}});
  textKill();
  state_.enabled = true;
  menuBar_.enableDocumentEntries(true);
}

void MainWindow::disable() {
  // Inserted before the state changes, because a disabled text ignores insertions too. Text
  // already there is not removed but stays behind the note.
  text_->insert("1.0", kDisabledNote, {tag::Note});
  text_->configure({{"-state", "disabled"}});
  state_.enabled = false;
  menuBar_.enableDocumentEntries(false);
}

}  // namespace vem
