/*
 * Runs a prompt in a window of its own that is built once, then shown and withdrawn for each use.
 * enable blocks in the entry's event loop until there is an answer or a cancel, and callbacks run
 * from that loop can destroy the window and this object.
 */
#include "ui/my_toplevel_entry.h"

#include "model/constants.h"

namespace vem {
namespace {

// The frame and the label above the entry.
std::string makeBox(tk::Interp& interp, const std::string& window) {
  const std::string box = window + ".box";
  interp.call({"frame", box, "-borderwidth", 2, "-relief", "solid"});
  interp.call({"pack", box, "-side", "bottom", "-fill", "x"});
  interp.call({"label", box + ".prompt", "-font", "vemmedium", "-text",
               "Process file command,\nuse ! for path+file_root (no extension):"});
  return box;
}

}  // namespace

// Members are initialised in the order of their declaration, box before entry: the entry's path
// lies inside the frame that makeBox creates.
MyToplevelEntry::MyToplevelEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks,
                                 std::string defaultText, const std::optional<std::string>& icon)
    : MyToplevel(interp, path, {{"-class", "Tk"}}, std::nullopt, icon),
      defaultText(std::move(defaultText)),
      box(makeBox(interp, path)),
      entry(interp, box + ".entry", std::move(hooks), [this] { clear(); }) {
  setTitle(std::string(kProgramTitle) + " File Processing Command");
  entry.configure({{"-width", 40}});
  interp.call({"label", box + ".hint", "-font", "vemmedium", "-text", "ESC to Cancel"});
  interp.call({"pack", box + ".prompt", "-side", "top"});
  interp.call({"pack", entry.path(), "-side", "top", "-fill", "x"});
  interp.call({"pack", box + ".hint", "-side", "top"});
  withdraw();
}

bool MyToplevelEntry::enable(MyEntry::Action action, const std::optional<std::string>& init) {
  tk::Interp& tk = interp();
  const tk::Widget window(tk, path());  // this object may be gone once the answer is in
  deiconify();
  // An init that is given but empty is offered as it is; defaultText steps in only when there is
  // none.
  const bool answered = entry.enable(std::move(action), Restrict::Any, true, init ? *init : defaultText);
  if (tk.rootExists() && window.exists()) window.withdraw();
  return answered;
}

}  // namespace vem
