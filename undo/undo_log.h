// The undo log: the changes the user can take back, newest first, up to
// a bound; the undoings that can be taken back in turn (redone) until a new
// change is made; and which entry the document as saved ends at. Plain
// C++: what an entry means is for its owner to apply.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "undo/undo_entry.h"

namespace vem {

class UndoLog {
 public:
  static constexpr int kTypedLimit = 20;  // typed characters join one entry up to this, plus two

  // recorded runs after each change recorded, for the changed state.
  explicit UndoLog(std::function<void()> recorded = {}, int limit = 200);

  // Records entry when mode is Normal; typed characters right after the
  // newest typed ones join that entry. The oldest entry goes beyond the
  // bound. Nothing is left to redo.
  void record(UndoMode mode, UndoEntry entry);
  // Records entry joined with the newest one, so that one undo takes back both.
  void attachToNewest(UndoMode mode, UndoEntry entry);
  // Takes the newest entry off to undo it; putBack returns it when that
  // failed, or when it was made again by a redo.
  UndoEntry takeNewest();
  void putBack(UndoEntry entry);
  void clear();

  // An undone entry, and what makes its change again exactly.
  struct Redo {
    UndoEntry undone;
    std::function<void()> again;
  };
  void keepForRedo(Redo redo) { redo_.push_front(std::move(redo)); }
  Redo takeNewestRedo();
  bool redoEmpty() const { return redo_.empty(); }

  // The document is as saved (or as read) now; a new change made after an
  // undo past that point leaves no way back to it.
  void markSaved();
  void forgetSaved() { savedAt_.reset(); }
  bool atSaved() const { return savedAt_ == size(); }

  int size() const { return static_cast<int>(uds_.size()); }
  bool empty() const { return uds_.empty(); }
  const std::deque<UndoEntry>& entries() const { return uds_; }
  int limit() const { return udLimit_; }
  void setLimit(int limit) { udLimit_ = limit; }

  // Joins every entry recorded while it lives into one Compound, which
  // undo takes back as one step, however many entries it holds (the bound
  // counts steps); the joining counts as a change recorded.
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
  void keepToBound();  // the oldest entries beyond the bound go

  std::deque<UndoEntry> uds_;  // newest first
  std::deque<Redo> redo_;      // newest first
  std::optional<int> savedAt_;  // how many entries the log held when the document was as saved
  int udLimit_;
  int udcCount_ = 0;
  int openGroups_ = 0;  // groups alive: their entries are not bounded one by one
  long pushed_ = 0;  // entries on the log that records added (a compound counted once) less those taken back
  std::function<void()> recorded_;
};

}  // namespace vem
