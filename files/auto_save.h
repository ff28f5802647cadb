// When the autosave copy is written: every so many changes, but at a pause
// of the user's, so a typist does not wait for a whole document being
// written (only after half a minute of changes without a pause does a
// change write it).
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "settings/settings.h"
#include "tk/timer.h"

namespace vem {

class AutoSave {
 public:
  // write writes the copy.
  AutoSave(const Settings& settings, std::function<void()> write)
      : settings_(settings), write_(std::move(write)) {}

  // The tops-th change was recorded. Every autoSaveInt-th asks for a copy,
  // written once no change has come for autoSavePauseMs, or at the first
  // change after autoSaveLatestMs if changes keep coming.
  void changed(int tops);
  // The document was saved or forgotten: the copy asked for is not wanted.
  void cancel();
  bool pending() const { return due_.has_value(); }

 private:
  void writeNow();

  const Settings& settings_;
  std::function<void()> write_;
  std::optional<std::chrono::steady_clock::time_point> due_;  // the latest the copy may wait till
  tk::Timer pause_;
};

}  // namespace vem
