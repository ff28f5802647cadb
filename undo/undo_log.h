// The undo log: the changes the user can take back, newest first, up to
// a bound. Plain C++: what an entry means is for its owner to apply.
#pragma once

#include <deque>
#include <functional>

#include "undo/undo_entry.h"

namespace vem {

class UndoLog {
 public:
  static constexpr int kTypedLimit = 20;  // typed characters join one entry up to this, plus two

  // recorded runs after each change recorded, for the changed state.
  explicit UndoLog(std::function<void()> recorded = {}, int limit = 200);

  // Records entry when mode is Normal; typed characters right after the
  // newest typed ones join that entry. The oldest entry goes beyond the bound.
  void record(UndoMode mode, UndoEntry entry);
  // Records entry joined with the newest one, so that one undo takes back both.
  void attachToNewest(UndoMode mode, UndoEntry entry);
  // Takes the newest entry off to undo it; putBack returns it when that failed.
  UndoEntry takeNewest();
  void putBack(UndoEntry entry);
  void clear();

  int size() const { return static_cast<int>(uds_.size()); }
  bool empty() const { return uds_.empty(); }
  const std::deque<UndoEntry>& entries() const { return uds_; }
  int limit() const { return udLimit_; }
  void setLimit(int limit) { udLimit_ = limit; }

  // Joins every entry recorded while it lives into one Compound, which
  // undo takes back as one step; the joining counts as a change recorded.
  class Group {
   public:
    explicit Group(UndoLog& log);
    ~Group() noexcept(false);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    UndoLog& log_;
    long start_;
    int unwinding_;  // exceptions in flight when the group began
  };

 private:
  bool mergeTyped(const InsertText& typed);
  void pushUds(UndoEntry entry);
  void joinNewest(int n);

  std::deque<UndoEntry> uds_;  // newest first
  int udLimit_;
  int udcCount_ = 0;
  long pushed_ = 0;  // entries on the log that records added (a compound counted once) less those taken back
  std::function<void()> recorded_;
};

}  // namespace vem
