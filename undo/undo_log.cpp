#include "undo/undo_log.h"

#include <algorithm>
#include <exception>

namespace vem {

UndoLog::UndoLog(std::function<void()> recorded, int limit) : udLimit_(limit), recorded_(std::move(recorded)) {}

void UndoLog::record(UndoMode mode, UndoEntry entry) {
  if (mode != UndoMode::Normal) return;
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
  pushUds(std::move(entry));
  if (recorded_) recorded_();
  if (uds_.size() >= 2) {
    joinNewest(2);
    if (recorded_) recorded_();
  }
}

// Extends the newest entry when it holds the characters typed just before.
bool UndoLog::mergeTyped(const InsertText& typed) {
  if (uds_.empty() || udcCount_ > kTypedLimit) return false;
  InsertText* newest = std::get_if<InsertText>(&uds_.front());
  if (!newest || newest->end != typed.start) return false;
  newest->end = typed.end;
  return true;
}

void UndoLog::pushUds(UndoEntry entry) {
  uds_.push_front(std::move(entry));
  ++pushed_;
  if (size() > udLimit_) uds_.pop_back();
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

void UndoLog::clear() { uds_.clear(); }

// The n newest entries become one Compound (its members newest first).
void UndoLog::joinNewest(int n) {
  Compound joined;
  joined.members.assign(std::make_move_iterator(uds_.begin()), std::make_move_iterator(uds_.begin() + n));
  uds_.erase(uds_.begin(), uds_.begin() + n);
  uds_.push_front(std::move(joined));
  pushed_ -= n - 1;
}

UndoLog::Group::Group(UndoLog& log)
    : log_(log), start_(log.pushed_), unwinding_(std::uncaught_exceptions()) {}

UndoLog::Group::~Group() noexcept(false) {
  const long n = std::min<long>(log_.pushed_ - start_, log_.size());
  if (n < 2) return;
  log_.joinNewest(static_cast<int>(n));
  if (log_.recorded_ && std::uncaught_exceptions() == unwinding_) log_.recorded_();
}

}  // namespace vem
