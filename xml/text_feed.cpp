/*
 * Queues pieces of text under one mutex for a reader that sleeps on a condition variable until a
 * piece arrives or the text is ended or abandoned.
 */
#include "xml/text_feed.h"

namespace xml {

TextFeed::TextFeed(std::string whole) : pieces_{std::move(whole)}, ended_(true) {}

void TextFeed::put(std::string piece) {
  {
    const std::lock_guard lock(mutex_);
    pieces_.push_back(std::move(piece));
  }
  arrived_.notify_one();
}

void TextFeed::end() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  arrived_.notify_one();
}

void TextFeed::abandon() {
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    pieces_.clear();
  }
  arrived_.notify_one();
}

std::optional<std::string> TextFeed::next() {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [this] { return abandoned_ || ended_ || !pieces_.empty(); });
  // Pieces queued before end() are still delivered, as ended_ is not tested here; abandon() cuts
  // the reader off at once.
  if (abandoned_ || pieces_.empty()) return std::nullopt;
  std::string piece = std::move(pieces_.front());
  pieces_.pop_front();
  return piece;
}

bool TextFeed::abandoned() const {
  const std::lock_guard lock(mutex_);
  return abandoned_;
}

}  // namespace xml
