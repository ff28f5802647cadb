/*
 * Climbs backwards from a place to its enclosing elements: step passes closed siblings until it
 * meets an unclosed start tag or a sibling whose parent is in seen_, and reached records that
 * parent for those passed.
 */
#include "model/ancestry.h"


namespace vem {

bool AncestorWalk::walkUntil(std::chrono::steady_clock::time_point until) {
  while (!done_) {
    // The clock is read once per 16 steps, so a call makes headway even when until has already
    // come.
    for (int i = 0; i < 16 && !done_; ++i) step();
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return done_;
}

void AncestorWalk::step() {
  const std::optional<Markup::Unit> unit = m_.unitBefore(pos_);
  if (!unit) {
    done_ = true;
    return;
  }
  if (unit->kind == Markup::Unit::Kind::Start)
    return reached(std::make_shared<const Ancestor>(Ancestor{m_.nameOf(*unit), unit->open}));
  const Markup::Unit start = unit->kind == Markup::Unit::Kind::End ? m_.partnerOf(*unit) : *unit;  // passed whole
  pos_ = start.whole.start;
  passed_.push_back(tk::Position::parse(start.open.start));
  if (const auto known = seen_.find(passed_.back()); known != seen_.end()) reached(known->second);
}

void AncestorWalk::reached(const std::shared_ptr<const Ancestor>& parent) {
  // The ancestor found before is itself a child of this parent, so it is remembered with its
  // siblings.
  if (!found_.empty()) passed_.push_back(tk::Position::parse(found_.back().name.start));
  for (const tk::Position& start : passed_) seen_.insert_or_assign(start, parent);
  passed_.clear();
  found_.push_back(*parent);
  pos_ = Markup::alongLine(parent->name.start, -1);
}

}  // namespace vem
