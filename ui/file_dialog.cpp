/*
 * Asks the user for a file name in a modal window and hands the answer back as a string. The
 * constructor registers the Tcl commands and then builds the withdrawn window, whose buttons and
 * bindings call them. deploy shows it, takes the grab and runs the event loop until answer_ holds
 * a value. OK, cancelling and destruction set that value through answer, while Browse sets it
 * itself after asking its callback; both routes first call restoreState, which returns focus and
 * grab.
 */
#include "ui/file_dialog.h"

#include "app/my_toplevel.h"
#include "model/constants.h"
#include "platform/paths.h"

namespace vem {
namespace {

// Runs a button's action; its binding script stops the event itself.
tk::Flow done(const std::function<void()>& action) {
  action();
  return tk::Flow::Continue;
}

}  // namespace

FileDialog::FileDialog(tk::Interp& interp, std::string path, std::optional<std::string> icon)
    : tk_(interp), frame_(std::move(path)), icon_(std::move(icon)) {
  okCommand_ = tk_.ownCommand("vem::fdOK", [this](const tk::Args&) {
    return done([this] { answer(platform::asFileUrl(tk_.call({frame_ + ".entry", "get"}).str())); });
  });
  // The dialog is withdrawn and its grab released before the callback runs, so a chooser it opens
  // can receive input. answer_ stays absent until the callback returns, which keeps deploy waiting
  // meanwhile.
  browseCommand_ = tk_.ownCommand("vem::fdBrowse", [this](const tk::Args&) {
    return done([this] {
      restoreState();
      answer_ = browseFn_ ? platform::asFileUrl(browseFn_()) : "";
    });
  });
  cancelCommand_ = tk_.ownCommand("vem::fdCancel", [this](const tk::Args&) { return done([this] { answer(""); }); });
  // Bound to Return on the toplevel, so it also acts for keys typed in the entry or the button
  // row. Break keeps Tk's "all" bindings from seeing the key.
  defaultCommand_ = tk_.ownCommand("vem::fdDefault", [this](const tk::Args&) {
    tk_.call({defaultButton_, "invoke"});
    return tk::Flow::Break;
  });
  keyCommand_ = tk_.ownCommand("vem::fdKey", [this](const tk::Args& args) {
    return keyPress(args.at(0)) ? tk::Flow::Break : tk::Flow::Continue;
  });
  // A binding on a toplevel also fires for the widgets inside it, so the window name is compared:
  // only the destruction of the dialog itself counts as an answer.
  destroyedCommand_ = tk_.ownCommand("vem::fdDestroyed", [this](const tk::Args& args) {
    if (args.at(0) == frame_) answer("");  // closed by the window manager: a cancel
    return tk::Flow::Continue;
  });
  // Once the user is in the entry, Return should take the typed name, so OK becomes the default.
  entryFocusCommand_ = tk_.ownCommand("vem::fdEntryFocus", [this](const tk::Args&) {
    setDefault(button("ok"));
    return tk::Flow::Continue;
  });
  // Comes last because create writes the names of the commands registered above into buttons and
  // bindings.
  create();
}

// May run again after the window was destroyed; the command handles belong to the object, so their
// names still hold.
void FileDialog::create() {
  MyToplevel window(tk_, frame_, {{"-class", "Tk"}}, std::nullopt, icon_);
  tk::Widget(tk_, frame_).setTitle(std::string(kProgramTitle) + " File Dialogue");
  tk_.call({"label", frame_ + ".label", "-text", "Not in use", "-font", "vembss"});
  tk_.call({"pack", frame_ + ".label", "-side", "top"});
  tk_.call({"entry", frame_ + ".entry", "-width", 45, "-font", "vemmedium"});
  tk_.call({"pack", frame_ + ".entry", "-side", "top"});
  tk_.call({"frame", frame_ + ".buttons", "-takefocus", 1});
  tk_.call({"pack", frame_ + ".buttons", "-side", "top"});
  for (const auto& [name, label, command] :
       {std::tuple{"ok", "OK", okCommand_.name()}, {"browse", "Browse", browseCommand_.name()},
        {"no", "No/Cancel", cancelCommand_.name()}}) {
    const std::string path = button(name);
    tk_.call({"button", path, "-text", label, "-underline", 0, "-activebackground", "darkblue",
              "-activeforeground", "white", "-command", command});
    tk_.call({"pack", path, "-side", "left"});
    tk_.bind(path, "<1>", "%W invoke; break");  // once per click, at once
    tk_.bind(path, "<Enter>", "break");         // the active look marks only the default
    tk_.bind(path, "<Leave>", "break");
  }
  tk_.bind(frame_, "<Return>", defaultCommand_.name());
  tk_.bind(frame_, "<Escape>", cancelCommand_.name());
  tk_.bindCommand(frame_, "<Destroy>", destroyedCommand_.name(), {"%W"});
  tk_.bind(frame_ + ".entry", "<FocusIn>", entryFocusCommand_.name());
  // The keys are bound on the button row, not the toplevel, so that o, n and b typed in the entry
  // stay ordinary text. A click on the row's background brings the focus back here.
  tk_.bindCommand(frame_ + ".buttons", "<KeyPress>", keyCommand_.name(), {"%A"});
  tk_.bind(frame_ + ".buttons", "<1>", "focus %W");
  tk::Widget(tk_, frame_).withdraw();
}

std::string FileDialog::deploy(const std::string& headline, Browse browse, const std::string& prompt, bool defNo) {
  // A window closed by the window manager is gone for good, so it is built afresh, bindings
  // included.
  if (!tk::Widget(tk_, frame_).exists()) create();
  tk_.call({frame_ + ".entry", "delete", 0, "end"});
  tk_.call({frame_ + ".entry", "insert", 0, prompt});
  tk_.call({frame_ + ".label", "configure", "-text", headline});
  browseFn_ = std::move(browse);
  answer_.reset();  // an answer given while the display is brought up counts too
  tk::Widget(tk_, frame_).deiconify();
  // Focus and grab are noted before the dialog takes them; restoreState needs the earlier holders.
  oldFocus_ = tk_.call({"focus"}).str();
  oldGrab_ = tk_.call({"grab", "current"}).str();
  tk_.call({"grab", "set", frame_});
  setDefault(button(defNo ? "no" : "browse"));
  // Focus starts on the button row so that the letter keys work at once; focusing the entry
  // instead would make OK the default.
  tk::Widget(tk_, frame_ + ".buttons").focus();
  tk_.update();
  tk_.waitUntil([this] { return answer_.has_value(); });
  return answer_.value_or("");
}

// Afterwards destroying the window no longer ends a waiting deploy, though cancel still does. The
// check is needed because Tk reports an error when binding on a window that does not exist.
void FileDialog::relax() {
  if (tk::Widget(tk_, frame_).exists()) tk_.bind(frame_, "<Destroy>", "");
}

// Takes a full widget path. All three are reset first so that just one button looks active, and
// the path is kept for Return to invoke.
void FileDialog::setDefault(const std::string& chosen) {
  for (const char* name : {"ok", "browse", "no"}) tk_.call({button(name), "configure", "-state", "normal"});
  tk_.call({chosen, "configure", "-state", "active"});
  defaultButton_ = chosen;
}

// Gives focus and grab back and takes the dialog away; each step is tried
// even when the window is being destroyed or the old focus has gone.
void FileDialog::restoreState() {
  const auto attempt = [this](std::initializer_list<tk::Obj> words) {
    try {
      tk_.call(words);
    } catch (const tk::TclError&) {
    }
  };
  // Both names are empty before the first deploy, or when nothing held focus or grab; those steps
  // are then skipped.
  if (!oldFocus_.empty()) attempt({"focus", oldFocus_});
  attempt({"wm", "withdraw", frame_});
  attempt({"grab", "release", frame_});
  if (!oldGrab_.empty()) attempt({"grab", "set", oldGrab_});
}

// The value is set last, since it is what ends the wait in deploy. An answer given when nobody
// waits is dropped by the next deploy's reset.
void FileDialog::answer(const std::string& name) {
  restoreState();
  answer_ = name;
}

// O, N and B choose the default button that Return then invokes; true when
// the key is used up here. Other characters (Return, Escape) go on to the
// dialog's own bindings.
bool FileDialog::keyPress(const std::string& chars) {
  // Keys without a character of their own, such as Shift, give an empty string and are used up
  // here.
  if (chars.size() != 1) return true;
  char c = chars[0];
  // Folds capitals to small letters: 'O' is 79, and 79 + 32 = 111 is 'o'. Return (13) becomes 45,
  // a '-', which matches nothing and so passes on.
  if (c < 'a') c = static_cast<char>(c + 32);
  const char* chosen = c == 'o' ? "ok" : c == 'n' ? "no" : c == 'b' ? "browse" : nullptr;
  if (chosen) setDefault(button(chosen));
  return chosen != nullptr;
}

std::string tkBrowse(tk::Interp& interp, const std::string& parent, const std::string& fn,
                     const std::optional<std::string>& ext, const std::string& dir,
                     const std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>>& types) {
  std::vector<tk::Obj> words{fn, "-parent", parent, "-initialdir", dir};
  if (ext) words.insert(words.end(), {"-defaultextension", *ext});
  if (types) {
    std::vector<tk::Obj> list;
    // Each type becomes a two-element Tcl list, so "XML files" with .xml and .xsd gives {XML
    // files} {.xml .xsd}; building lists keeps descriptions with spaces in one piece.
    for (const auto& [description, patterns] : *types)
      list.push_back(tk::Obj::list(std::vector<tk::Obj>{description, tk::Obj::list(patterns)}));
    words.insert(words.end(), {"-filetypes", tk::Obj::list(list)});
  }
  return interp.call(words).str();
}

}  // namespace vem
