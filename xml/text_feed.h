// A document's text handed from one thread to another piece by piece, as
// it is taken, so that the reader can parse while the rest is still coming.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace xml {

class TextFeed {
 public:
  TextFeed() = default;
  // The whole text at once.
  explicit TextFeed(std::string whole);

  void put(std::string piece);
  // All of it is there.
  void end();
  // It will not be finished: the reader gives up.
  void abandon();

  // On the reading thread: the next piece, waiting for it; none once the
  // text ended or was abandoned.
  std::optional<std::string> next();
  bool abandoned() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> pieces_;
  bool ended_ = false;
  bool abandoned_ = false;
};

}  // namespace xml
