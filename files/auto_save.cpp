#include "files/auto_save.h"

namespace vem {

void AutoSave::changed(int tops) {
  const auto now = std::chrono::steady_clock::now();
  if (!due_) {
    if (!settings_.autoSave || tops % settings_.autoSaveInt != 0) return;
    due_ = now + std::chrono::milliseconds(settings_.autoSaveLatestMs);
  } else if (now >= *due_) {
    // Not inside the operation making the changes (a Replace All of
    // thousands): once it is over and the loop is idle.
    return pause_.whenIdle([this] { writeNow(); });
  }
  pause_.start(settings_.autoSavePauseMs, [this] { writeNow(); });
}

void AutoSave::cancel() {
  pause_.cancel();
  due_.reset();
}

// Autosave may have been turned off while the copy waited.
void AutoSave::writeNow() {
  cancel();
  if (settings_.autoSave) write_();
}

}  // namespace vem
