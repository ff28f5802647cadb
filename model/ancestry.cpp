#include "model/ancestry.h"

#include "model/tag_names.h"

namespace vem {

bool AncestorWalk::walkUntil(std::chrono::steady_clock::time_point until) {
  while (!done_) {
    for (int i = 0; i < 16 && !done_; ++i) step();
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return done_;
}

void AncestorWalk::step() {
  const std::optional<tk::Range> start = m_.text->tagPrevRange(tag::Start, pos_);
  if (!start) {
    done_ = true;
    return;
  }
  const std::optional<tk::Range> end = m_.text->tagPrevRange(tag::End, pos_);
  if (end && tk::Position::parse(start->start) < tk::Position::parse(end->start)) {  // closed before: passed
    pos_ = m_.text->tagPrevRange(m_.findUid(m_.tagsAt(end->start)), end->start)->start;
    passed_.push_back(tk::Position::parse(pos_));
    if (const auto known = seen_.find(passed_.back()); known != seen_.end()) reached(known->second);
    return;
  }
  pos_ = start->start;
  const std::vector<std::string> names = m_.tagsAt(pos_);
  for (const std::string& name : names)
    if (std::optional<std::string> gi = giOfTag(name))
      return reached(std::make_shared<const Ancestor>(Ancestor{std::move(*gi), *start}));
  // the open delimiter of a comment, PI or CDATA section the place is in
}

void AncestorWalk::reached(const std::shared_ptr<const Ancestor>& parent) {
  if (!found_.empty()) passed_.push_back(tk::Position::parse(found_.back().name.start));
  for (const tk::Position& start : passed_) seen_.insert_or_assign(start, parent);
  passed_.clear();
  found_.push_back(*parent);
  pos_ = parent->name.start;
}

}  // namespace vem
