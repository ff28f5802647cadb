// A big document is shown as soon as its text is in; its tags go in from
// the event loop a stretch of lines at a time, so that the window draws,
// scrolls and pages meanwhile. Until they are all in, commands that edit
// or need the structure are refused; opening, saving and leaving work.
#pragma once

#include <optional>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "model/bulk_builder.h"
#include "tk/interp.h"
#include "tk/text.h"
#include "tk/timer.h"
#include "ui/command_table.h"
#include "ui/message_window.h"

namespace vem {

class DocumentState;

class StructureBuild {
 public:
  // What it works with; the changed state knows whether a build runs.
  struct Parts {
    tk::Interp& tk;
    const std::optional<tk::Text>& text;
    MessageWindow& messages;
    DocumentState& state;
    const std::optional<std::string>& icon;
  };
  explicit StructureBuild(const Parts& parts) : p_(parts) {}

  // Tags cost about 2.3 us a range: a document with fewer ranges than this
  // (10k elements of prose have 89k and build in 0.2 s) is built before the
  // window shows it.
  static constexpr size_t kBackgroundFrom = 100000;
  size_t backgroundFrom = kBackgroundFrom;
  bool wanted(const BulkBuilder& builder) const { return builder.rangeCount() >= backgroundFrom; }

  // Takes over a builder whose text is in; finish runs once its tags are.
  void start(std::unique_ptr<BulkBuilder> builder, std::function<void()> finish);
  bool running() const { return builder_ != nullptr; }
  // Stops adding tags (what is in stays) and takes the progress down.
  void cancel();
  // Runs each time a build's tags are all in, after its own finish.
  std::function<void()> built = [] {};

  // While a command runs, slices wait: the event loops it runs (an update,
  // a question, a file dialog) would otherwise build to the end inside it.
  class Hold {
   public:
    explicit Hold(StructureBuild& build) : build_(build) { ++build_.held_; }
    ~Hold() { --build_.held_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    StructureBuild& build_;
  };

  // Whether the command may run before the structure is complete.
  static bool allows(std::string_view command, const CommandEvent& event);
  // The bell and, under the progress, why nothing happened.
  void refuse();

 private:
  void schedule();
  void slice();
  int percent() const;
  std::string progress() const;
  void showProgress();
  void say(const std::string& text);
  // Whether the message window shows what the build last said in it.
  bool ownsMessage() const;

  Parts p_;
  std::unique_ptr<BulkBuilder> builder_;
  std::function<void()> finish_;
  tk::Timer timer_;
  std::shared_ptr<int> pending_;  // the scheduled slice; reset to forget it
  int held_ = 0;
  std::string said_;
  int shownPercent_ = -1;
  bool refused_ = false;
};

}  // namespace vem
