// The fixed prompt strip between the menu bar and the document text: a
// prompt label, the entry and a hint, blank and disabled while idle.
#pragma once

#include <string>

#include "tk/widget.h"
#include "ui/my_entry.h"

namespace vem {

class MyFixedEntry : public tk::Widget {
 public:
  // Makes the frame at path with its content; the caller packs the frame.
  MyFixedEntry(tk::Interp& interp, const std::string& path, PromptHooks hooks);
  MyFixedEntry(const MyFixedEntry&) = delete;
  MyFixedEntry& operator=(const MyFixedEntry&) = delete;

  // Shows prompt and the hint, then opens the entry; the entry's result.
  bool enable(const std::string& prompt, MyEntry::Action action, Restrict restrict = Restrict::Name,
              bool wait = false, const std::string& init = "");
  // Blanks both labels.
  void clear();
  // Destroying the entry no longer counts as a cancel (Quit).
  void relax() { entry.relax(); }
  // The height the strip asks for, once Tk has laid it out.
  int height() const;

  const std::string promptLabel;
  const std::string hintLabel;
  MyEntry entry;
};

}  // namespace vem
