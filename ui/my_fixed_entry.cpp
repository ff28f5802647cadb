/*
 * Builds a strip of three widgets in a frame and passes prompts on to the entry in the middle.
 * enable sets both labels and then opens the entry; when the prompt ends, the entry calls back
 * into clear, which blanks them again, unless the entry is being destroyed.
 */
#include "ui/my_fixed_entry.h"

namespace vem {
namespace {

// The frame and the prompt label, made before the entry that sits between
// the labels.
std::string makeFrame(tk::Interp& interp, const std::string& path) {
  interp.call({"frame", path, "-borderwidth", 2, "-relief", "ridge"});
  interp.call({"label", path + ".prompt", "-font", "vemmedium"});
  return path;
}

}  // namespace

// The frame must exist before the entry's constructor creates a child in it, so makeFrame runs
// while the base class is initialised.
MyFixedEntry::MyFixedEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks)
    : Widget(interp, makeFrame(interp, path)),
      promptLabel(path + ".prompt"),
      hintLabel(path + ".hint"),
      entry(interp, path + ".entry", std::move(hooks), [this] { clear(); }) {
  interp.call({"label", hintLabel, "-font", "vemmedium"});
  interp.call({"pack", promptLabel, "-side", "left"});
  interp.call({"pack", entry.path(), "-side", "left", "-fill", "x", "-expand", 1});
  interp.call({"pack", hintLabel, "-side", "left"});
}

bool MyFixedEntry::enable(const std::string& prompt, MyEntry::Action action, Restrict restrict, bool wait,
                          const std::string& init) {
  interp().call({promptLabel, "configure", "-text", prompt});
  interp().call({hintLabel, "configure", "-text", " ESC to Cancel"});
  return entry.enable(std::move(action), restrict, wait, init);
}

void MyFixedEntry::clear() {
  interp().call({promptLabel, "configure", "-text", ""});
  interp().call({hintLabel, "configure", "-text", ""});
}

int MyFixedEntry::height() const {
  // Tk works out requested sizes when idle; without this the height could date from before the
  // last change to the labels.
  interp().updateIdleTasks();
  return reqHeight();
}

}  // namespace vem
