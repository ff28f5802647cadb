#include "ui/preferences.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "editor/edit_window.h"
#include "model/layout.h"
#include "settings/settings_store.h"

namespace vem {
namespace {

// The check buttons: the field, its variable and its label.
struct Flag {
  const char* name;
  bool Settings::*field;
  tk::Var Settings::*var;
  const char* label;
};

const Flag kFlags[] = {
    {"autoFill", &Settings::autoFill, &Settings::autoFillVar, "Auto-fill"},
    {"autoIndent", &Settings::autoIndent, &Settings::autoIndentVar, "Auto-indent"},
    {"autoSave", &Settings::autoSave, &Settings::autoSaveVar, "Auto-save periodically"},
    {"autoEol", &Settings::autoEol, &Settings::autoEolVar, "Auto-eol in element-only content"},
    // Ticked, searches ignore case.
    {"caseFold", &Settings::caseFold, &Settings::caseFoldVar, "Ignore case in searches"},
};

}  // namespace

Preferences::Preferences(EditWindow& editor) : settingsFile(settingsPath()), e_(editor) {}

void Preferences::initFlags(bool orig) {
  Settings& s = e_.settings;
  const Settings builtIn(e_.tk);
  for (const Flag& flag : kFlags) s.*flag.field = builtIn.*flag.field;
  s.unixKeys = builtIn.unixKeys;
  s.attrQuote = builtIn.attrQuote;
  s.attrEnt = builtIn.attrEnt;
  if (!orig) {
    userInit(s, settingsFile, std::cout);
    e_.undoLog.setLimit(s.udLimit);
  }
  for (const Flag& flag : kFlags) (s.*flag.var).set(s.*flag.field ? 1 : 0);
  s.unixKeysVar.set(s.unixKeys ? 1 : 0);
  s.attrQuoteVar.set(s.attrQuote);
  s.fontSizeVar.set(s.fontSize);
}

void Preferences::createPrefMenu() {
  MyToplevel window(e_.tk, pm, {{"-class", "Tk"}}, std::nullopt, e_.icon);
  window.setTitle(std::string(kProgramTitle) + " Preferences");
  const std::string buttons = pm + ".buttons", left = pm + ".left", right = pm + ".right";
  e_.tk.call({"frame", buttons});
  e_.tk.call({"pack", buttons, "-side", "bottom", "-fill", "x"});
  for (const std::string& column : {left, right}) {
    e_.tk.call({"frame", column});
    e_.tk.call({"pack", column, "-side", "left", "-fill", "y", "-padx", 4, "-pady", 4});
  }
  addChoices(left, right);
  addButtons(buttons);
  window.withdraw();
}

std::string Preferences::command(std::function<void(const tk::Args&)> action) {
  commands_.push_back(e_.tk.ownCommand("vem::pref", [this, action = std::move(action)](const tk::Args& args) {
    e_.reportFaults([&] { action(args); });
    return tk::Flow::Continue;
  }));
  return commands_.back().name();
}

// The check buttons and radio buttons, in the left and right columns.
void Preferences::addChoices(const std::string& left, const std::string& right) {
  tk::Interp& tk = e_.tk;
  const std::string flagCommand = command([this](const tk::Args& args) { flagChanged(args.at(0)); });
  const auto check = [&](const std::string& column, const Flag& flag) {
    const std::string path = column + "." + flag.name;
    tk.call({"checkbutton", path, "-text", flag.label, "-variable", (e_.settings.*flag.var).name(), "-command",
             tk::Obj::list(std::vector<std::string>{flagCommand, flag.name})});
    tk.call({"pack", path, "-side", "top", "-anchor", "nw"});
  };
  const auto radio = [&](const std::string& path, const std::string& label, const tk::Var& var,
                         const std::string& value, const std::string& action) {
    tk.call({"radiobutton", path, "-text", label, "-variable", var.name(), "-value", value, "-command", action});
    tk.call({"pack", path, "-side", "top", "-anchor", "nw"});
  };
  const std::string quoteCommand = command([this](const tk::Args&) { aqvChanged(); });
  const std::string keysCommand = command([this](const tk::Args&) { ukvChanged(); });
  check(left, kFlags[0]);
  check(left, kFlags[1]);
  radio(left + ".apos", "' for Attr quote", e_.settings.attrQuoteVar, "'", quoteCommand);
  radio(left + ".quot", "\" for Attr quote", e_.settings.attrQuoteVar, "\"", quoteCommand);
  check(left, kFlags[2]);
  check(right, kFlags[3]);
  check(right, kFlags[4]);
  radio(right + ".windows", "Windows key bindings", e_.settings.unixKeysVar, "0", keysCommand);
  radio(right + ".emacs", "Emacs key bindings", e_.settings.unixKeysVar, "1", keysCommand);
}

// Close (framed), Revert and Set Defaults, and their keys on the window.
void Preferences::addButtons(const std::string& row) {
  tk::Interp& tk = e_.tk;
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
  for (const char* key : {"<Return>", "<KeyPress-c>", "<KeyPress-C>"}) tk.bind(pm, key, dismissCommand);
  for (const char* key : {"<KeyPress-r>", "<KeyPress-R>"}) tk.bind(pm, key, revertCommand);
}

void Preferences::postPref() {
  const tk::Widget root(e_.tk, "."), window(e_.tk, pm);
  // Above a main window at the screen's top it stays on the screen; a
  // negative y would count from the bottom.
  window.geoChange(root.rootX() + root.width() + 10 - window.reqWidth(), std::max(0, root.rootY() - 50));
  window.deiconify();
  e_.tk.update();
  window.raise();
  tk::Widget(e_.tk, pm + ".buttons.closeFrame.close").focus();
}

void Preferences::dismiss() {
  tk::Widget(e_.tk, pm).withdraw();
  if (e_.text && e_.text->exists()) e_.text->focus();
}

void Preferences::flagChanged(const std::string& name) {
  for (const Flag& flag : kFlags)
    if (name == flag.name) e_.settings.*flag.field = (e_.settings.*flag.var).toInt() != 0;
}

void Preferences::aqvChanged() {
  e_.settings.attrQuote = e_.settings.attrQuoteVar.str();
  e_.settings.attrEnt = layout::quoteEntity(e_.settings.attrQuote);
}

// The bindings, menu texts and help sheet follow the new scheme at once.
void Preferences::ukvChanged() {
  e_.settings.unixKeys = e_.settings.unixKeysVar.toInt() != 0;
  e_.bindTextKeys();
  if (e_.helpWindow.helpwFrame) {
    const tk::Widget sheet(e_.tk, *e_.helpWindow.helpwFrame);
    if (sheet.exists()) sheet.destroy();
    e_.helpWindow.helpwFrame.reset();
  }
}

void Preferences::revertOpts() {
  const bool unixKeys = e_.settings.unixKeys;
  const std::string attrQuote = e_.settings.attrQuote;
  initFlags(true);
  if (e_.settings.unixKeys != unixKeys) ukvChanged();
  if (e_.settings.attrQuote != attrQuote) aqvChanged();
}

// Nothing is shown in the window either way; a failure goes to standard error.
void Preferences::saveInit() {
  try {
    vem::saveInit(e_.settings, settingsFile);
  } catch (const std::runtime_error& failure) {
    std::cerr << "vem: the settings were not saved: " << failure.what() << std::endl;
  }
}

}  // namespace vem
