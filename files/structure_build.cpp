#include "files/structure_build.h"

#include <chrono>

#include "editing/typing.h"
#include "model/bell.h"

namespace vem {
namespace {

// Short enough that a key or a redraw waiting behind a slice is not felt.
constexpr auto kSlice = std::chrono::milliseconds(15);

// How soon a slice that found a command running looks again.
constexpr int kHeldRetry = 50;

constexpr const char* kStillBuilding =
    "The document is still being built: it can be read, paged and saved, not yet edited.";

}  // namespace

void StructureBuild::start(std::unique_ptr<BulkBuilder> builder, std::function<void()> finish) {
  cancel();
  builder_ = std::move(builder);
  finish_ = std::move(finish);
  shownPercent_ = -1;
  refused_ = false;
  p_.state.updateSignalEnding();  // the document is as read until the build ends
  showProgress();
  schedule();
}

void StructureBuild::cancel() {
  if (builder_ && ownsMessage()) p_.messages.notifyDown();
  if (builder_ && p_.tk.rootExists() && p_.text && p_.text->exists()) builder_->releaseLooks();
  timer_.cancel();
  pending_.reset();
  builder_.reset();
  finish_ = nullptr;
  p_.state.updateSignalEnding();
}

// After the idle tasks (the redraw among them) have run, then from a timer,
// so that window events come between two slices.
void StructureBuild::schedule() {
  pending_ = std::make_shared<int>();
  p_.tk.afterIdle([this, pending = std::weak_ptr<int>(pending_)] {
    if (pending.expired()) return;
    timer_.start(0, [this] { slice(); });
  });
}

void StructureBuild::slice() {
  if (!p_.tk.rootExists() || !p_.text || !p_.text->exists()) return cancel();  // the main window went
  if (held_) return timer_.start(kHeldRetry, [this] { slice(); });
  if (!builder_->addTags(BulkBuilder::Clock::now() + kSlice)) {
    showProgress();
    return schedule();
  }
  const std::function<void()> finish = std::move(finish_);
  cancel();
  finish();
  built();
}

bool StructureBuild::allows(std::string_view command, const CommandEvent& event) {
  // A key that types nothing (a modifier, Escape, F10) goes on to Tk's own bindings.
  if (command == "insertMaybe") return !Typing::typesCharacter(event.chars);
  const Command* found = findCommand(command);
  return found && found->whileBuilding;
}

void StructureBuild::refuse() {
  bell();
  refused_ = true;
  say(progress());
  if (p_.messages.shown()) return;
  const tk::Widget root(p_.tk, ".");
  p_.messages.show(said_, {root.rootX() + 20, root.rootY() + 20});
}

int StructureBuild::percent() const {
  const size_t all = builder_->rangeCount();
  return all ? static_cast<int>(builder_->rangesAdded() * 100 / all) : 100;
}

std::string StructureBuild::progress() const {
  std::string text = "Building display ... " + std::to_string(percent()) + "%";
  return refused_ ? text + "\n" + kStillBuilding : text;
}

// Another message (a failed save, About) stays until its reader closes it.
void StructureBuild::showProgress() {
  if (percent() == shownPercent_ || (shownPercent_ >= 0 && !ownsMessage())) return;
  shownPercent_ = percent();
  say(progress());
}

void StructureBuild::say(const std::string& text) {
  if (!p_.messages.exists()) p_.messages.createNotify(p_.icon);
  p_.messages.say(text);
  said_ = text;
}

bool StructureBuild::ownsMessage() const {
  return p_.tk.rootExists() && p_.messages.shown() && p_.messages.text() == said_;
}

}  // namespace vem
