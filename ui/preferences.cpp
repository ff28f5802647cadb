/*
 * Keeps three things in step: the settings fields the program reads, the Tk variables behind the
 * window's buttons, and the settings file. A click changes a variable and then runs a command that
 * copies it into its field; initFlags goes the other way, from fields to variables. createPrefMenu
 * builds the window once, and postPref and dismiss then only show and hide it, so it must be built
 * before either is called.
 */
#include "ui/preferences.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "model/layout.h"
#include "settings/settings_store.h"

namespace vem {
namespace {

// The check buttons: the field, its variable and its label.
struct Flag {
  // Also the last part of the button's widget path and the argument its command passes to
  // flagChanged.
  const char* name;
  bool Settings::*field;
  tk::Var Settings::*var;
  const char* label;
};

// addChoices picks these by index to place them in the columns, so a new flag goes at the end and
// needs its own check call there.
const Flag kFlags[] = {
    {"autoFill", &Settings::autoFill, &Settings::autoFillVar, "Auto-fill"},
    {"autoIndent", &Settings::autoIndent, &Settings::autoIndentVar, "Auto-indent"},
    {"autoSave", &Settings::autoSave, &Settings::autoSaveVar, "Auto-save periodically"},
    {"autoEol", &Settings::autoEol, &Settings::autoEolVar, "Auto-eol in element-only content"},
    // Ticked, searches ignore case.
    {"caseFold", &Settings::caseFold, &Settings::caseFoldVar, "Ignore case in searches"},
};

}  // namespace

Preferences::Preferences(const Parts& parts) : settingsFile(settingsPath()), p_(parts) {}

// Defaults go in first, so that a setting the file leaves out keeps its built-in value. The font
// size and the undo limit are not reset here, so with orig they stay as they are.
void Preferences::initFlags(bool orig) {
  Settings& s = p_.settings;
  const Settings builtIn(p_.tk);
  for (const Flag& flag : kFlags) s.*flag.field = builtIn.*flag.field;
  s.unixKeys = builtIn.unixKeys;
  s.attrQuote = builtIn.attrQuote;
  s.attrEnt = builtIn.attrEnt;
  if (!orig) {
    userInit(s, settingsFile, std::cout);
    p_.undoLog.setLimit(s.udLimit);
  }
  // The variables come last, to show the final values. Setting one from code does not run its
  // button's command, so a caller that needs the effects of a change must call ukvChanged or
  // aqvChanged itself, as revertOpts does.
  for (const Flag& flag : kFlags) (s.*flag.var).set(s.*flag.field ? 1 : 0);
  s.unixKeysVar.set(s.unixKeys ? 1 : 0);
  s.attrQuoteVar.set(s.attrQuote);
  s.fontSizeVar.set(s.fontSize);
}

void Preferences::createPrefMenu() {
  MyToplevel window(p_.tk, pm, {{"-class", "Tk"}}, std::nullopt, p_.icon);
  window.setTitle(std::string(kProgramTitle) + " Preferences");
  const std::string buttons = pm + ".buttons", left = pm + ".left", right = pm + ".right";
  p_.tk.call({"frame", buttons});
  // Packed before the columns, the button row takes the full width of the bottom edge, and the
  // columns share what is left above it.
  p_.tk.call({"pack", buttons, "-side", "bottom", "-fill", "x"});
  for (const std::string& column : {left, right}) {
    p_.tk.call({"frame", column});
    p_.tk.call({"pack", column, "-side", "left", "-fill", "y", "-padx", 4, "-pady", 4});
  }
  addChoices(left, right);
  addButtons(buttons);
  window.withdraw();
}

std::string Preferences::command(std::function<void(const tk::Args&)> action) {
  // The handle is kept in commands_ because the widgets hold only the command's name.
  commands_.push_back(p_.notifier.command("vem::pref", std::move(action)));
  return commands_.back().name();
}

// The check buttons and radio buttons, in the left and right columns.
void Preferences::addChoices(const std::string& left, const std::string& right) {
  tk::Interp& tk = p_.tk;
  // One command serves all the check buttons: each adds its flag's name, which arrives here as the
  // first argument.
  const std::string flagCommand = command([this](const tk::Args& args) { flagChanged(args.at(0)); });
  const auto check = [&](const std::string& column, const Flag& flag) {
    const std::string path = column + "." + flag.name;
    tk.call({"checkbutton", path, "-text", flag.label, "-variable", (p_.settings.*flag.var).name(), "-command",
             tk::Obj::list(std::vector<std::string>{flagCommand, flag.name})});
    tk.call({"pack", path, "-side", "top", "-anchor", "nw"});
  };
  // Radio buttons that share a variable form a group, and the one whose value equals the
  // variable's is shown chosen. The values must therefore match what initFlags stores: the quote
  // character itself, or 0 and 1 for the key scheme.
  const auto radio = [&](const std::string& path, const std::string& label, const tk::Var& var,
                         const std::string& value, const std::string& action) {
    tk.call({"radiobutton", path, "-text", label, "-variable", var.name(), "-value", value, "-command", action});
    tk.call({"pack", path, "-side", "top", "-anchor", "nw"});
  };
  const std::string quoteCommand = command([this](const tk::Args&) { aqvChanged(); });
  const std::string keysCommand = command([this](const tk::Args&) { ukvChanged(); });
  check(left, kFlags[0]);
  check(left, kFlags[1]);
  radio(left + ".apos", "' for Attr quote", p_.settings.attrQuoteVar, "'", quoteCommand);
  radio(left + ".quot", "\" for Attr quote", p_.settings.attrQuoteVar, "\"", quoteCommand);
  check(left, kFlags[2]);
  check(right, kFlags[3]);
  check(right, kFlags[4]);
  radio(right + ".windows", "Windows key bindings", p_.settings.unixKeysVar, "0", keysCommand);
  radio(right + ".emacs", "Emacs key bindings", p_.settings.unixKeysVar, "1", keysCommand);
}

// Close (framed), Revert and Set Defaults, and their keys on the window.
void Preferences::addButtons(const std::string& row) {
  tk::Interp& tk = p_.tk;
  const std::string dismissCommand = command([this](const tk::Args&) { dismiss(); });
  const std::string revertCommand = command([this](const tk::Args&) { revertOpts(); });
  tk.call({"frame", row + ".closeFrame", "-borderwidth", 2, "-relief", "solid"});
  tk.call({"button", row + ".closeFrame.close", "-text", "Close", "-underline", 0, "-command", dismissCommand});
  tk.call({"pack", row + ".closeFrame.close"});
  tk.call({"button", row + ".revert", "-text", "Revert", "-underline", 0, "-command", revertCommand});
  tk.call({"button", row + ".save", "-text", "Set Defaults", "-command",
           command([this](const tk::Args&) { saveInit(); })});
  for (const std::string& button : {row + ".closeFrame", row + ".revert", row + ".save"})
    tk.call({"pack", button, "-side", "left", "-padx", 6, "-pady", 4, "-expand", 1});
  // Bound on the toplevel, the keys work whichever widget in the window has the focus. Tk tells c
  // from C, so both are bound.
  for (const char* key : {"<Return>", "<Escape>", "<KeyPress-c>", "<KeyPress-C>"}) tk.bind(pm, key, dismissCommand);
  for (const char* key : {"<KeyPress-r>", "<KeyPress-R>"}) tk.bind(pm, key, revertCommand);
}

// With the main window at x 100, 800 wide, and this one asking for 300, x is 100 + 800 + 10 - 300
// = 610, which puts the right edge at 910. A main window at y 30 would give -20, so 0 is used.
void Preferences::postPref() {
  const tk::Widget root(p_.tk, "."), window(p_.tk, pm);
  // Above a main window at the screen's top it stays on the screen; a
  // negative y would count from the bottom.
  window.geoChange(root.rootX() + root.width() + 10 - window.reqWidth(), std::max(0, root.rootY() - 50));
  window.deiconify();
  p_.tk.update();
  window.raise();
  tk::Widget(p_.tk, pm + ".buttons.closeFrame.close").focus();
}

void Preferences::dismiss() {
  tk::Widget(p_.tk, pm).withdraw();
  if (p_.text && p_.text->exists()) p_.text->focus();
}

// Tk has already set the variable when the button's command runs, so the field only has to copy
// it. An unknown name changes nothing.
void Preferences::flagChanged(const std::string& name) {
  for (const Flag& flag : kFlags)
    if (name == flag.name) p_.settings.*flag.field = (p_.settings.*flag.var).toInt() != 0;
}

void Preferences::aqvChanged() {
  p_.settings.attrQuote = p_.settings.attrQuoteVar.str();
  // attrEnt is derived from the quote and must change with it.
  p_.settings.attrEnt = layout::quoteEntity(p_.settings.attrQuote);
}

// The bindings, menu texts and help sheet follow the new scheme at once.
void Preferences::ukvChanged() {
  p_.settings.unixKeys = p_.settings.unixKeysVar.toInt() != 0;
  p_.mainWindow.bindTextKeys();
  if (p_.helpWindow.helpwFrame) {
    const tk::Widget sheet(p_.tk, *p_.helpWindow.helpwFrame);
    if (sheet.exists()) sheet.destroy();
    // Forgotten even if the sheet was already gone, so that no path to a destroyed window is left
    // behind.
    p_.helpWindow.helpwFrame.reset();
  }
}

void Preferences::revertOpts() {
  // Taken before initFlags overwrites the fields, so that the costlier updates run only for a
  // value that really changed. The handlers read the variables, which initFlags has set by then.
  const bool unixKeys = p_.settings.unixKeys;
  const std::string attrQuote = p_.settings.attrQuote;
  initFlags(true);
  if (p_.settings.unixKeys != unixKeys) ukvChanged();
  if (p_.settings.attrQuote != attrQuote) aqvChanged();
}

// Nothing is shown in the window either way; a failure goes to standard error.
void Preferences::saveInit() {
  try {
    // The qualifier is needed: inside the class, plain saveInit names this method.
    vem::saveInit(p_.settings, settingsFile);
  } catch (const std::runtime_error& failure) {
    std::cerr << "vem: the settings were not saved: " << failure.what() << std::endl;
  }
}

}  // namespace vem
