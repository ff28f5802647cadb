#include "undo/undo_log.h"

#include <algorithm>
#include <exception>

namespace vem {

UndoLog::UndoLog(std::function<void()> recorded, int limit) : udLimit_(limit), recorded_(std::move(recorded)) {}

void UndoLog::record(UndoMode mode, UndoEntry entry) {
  if (mode != UndoMode::Normal) return;
  redo_.clear();
  const InsertText* typed = std::get_if<InsertText>(&entry);
  if (typed && mergeTyped(*typed)) {
    ++udcCount_;
  } else {
    if (typed) udcCount_ = 0;
    pushUds(std::move(entry));
  }
  if (recorded_) recorded_();
}

void UndoLog::attachToNewest(UndoMode mode, UndoEntry entry) {
  if (mode != UndoMode::Normal) return;
  redo_.clear();
  pushUds(std::move(entry));
  if (recorded_) recorded_();
  if (uds_.size() >= 2) {
    joinNewest(2);
    if (recorded_) recorded_();
  }
}

// Extends the newest entry when it holds the characters typed just before
// (and the document as saved does not end with them).
bool UndoLog::mergeTyped(const InsertText& typed) {
  if (uds_.empty() || udcCount_ > kTypedLimit || atSaved()) return false;
  InsertText* newest = std::get_if<InsertText>(&uds_.front());
  if (!newest || newest->end != typed.start) return false;
  newest->end = typed.end;
  return true;
}

void UndoLog::pushUds(UndoEntry entry) {
  if (savedAt_ > size()) savedAt_.reset();  // the saved state was undone and is now replaced
  uds_.push_front(std::move(entry));
  ++pushed_;
  if (openGroups_ == 0) keepToBound();  // a step still being made is joined first, then bounded
}

void UndoLog::keepToBound() {
  while (size() > udLimit_) {
    uds_.pop_back();
    if (savedAt_ && --*savedAt_ < 0) savedAt_.reset();
  }
}

UndoEntry UndoLog::takeNewest() {
  UndoEntry entry = std::move(uds_.front());
  uds_.pop_front();
  --pushed_;
  return entry;
}

void UndoLog::putBack(UndoEntry entry) {
  uds_.push_front(std::move(entry));
  ++pushed_;
}

UndoLog::Redo UndoLog::takeNewestRedo() {
  Redo redo = std::move(redo_.front());
  redo_.pop_front();
  return redo;
}

void UndoLog::markSaved() { savedAt_ = size(); }

void UndoLog::clear() {
  uds_.clear();
  redo_.clear();
  savedAt_.reset();
}

// The n newest entries become one Compound (its members newest first).
void UndoLog::joinNewest(int n) {
  if (savedAt_ > size() - n && savedAt_ < size()) savedAt_.reset();  // it ended inside the step
  Compound joined;
  joined.members.assign(std::make_move_iterator(uds_.begin()), std::make_move_iterator(uds_.begin() + n));
  uds_.erase(uds_.begin(), uds_.begin() + n);
  uds_.push_front(std::move(joined));
  pushed_ -= n - 1;
}

UndoLog::Group::Group(UndoLog& log) : log_(log), start_(log.pushed_), unwinding_(std::uncaught_exceptions()) {
  ++log_.openGroups_;
}

UndoLog::Group::~Group() noexcept(false) {
  --log_.openGroups_;
  const long n = std::min<long>(log_.pushed_ - start_, log_.size());
  if (n >= 2) log_.joinNewest(static_cast<int>(n));
  if (log_.openGroups_ == 0) log_.keepToBound();
  if (n >= 2 && log_.recorded_ && std::uncaught_exceptions() == unwinding_) log_.recorded_();
}

}  // namespace vem
