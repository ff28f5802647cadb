// Work on a thread of its own that touches neither Tcl nor Tk: a job runs
// there on plain data it was given, and what it returns runs afterwards on
// the event loop's thread, from the loop. Only the newest job counts: one
// asked for while another waits replaces it, and the result of a job that
// a newer one superseded is dropped.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tk {

class Background {
 public:
  // Runs on the worker; returns what then runs on the loop's thread.
  using Job = std::function<std::function<void()>()>;

  Background() = default;
  ~Background();  // waits for a job in flight to end
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  void run(Job job);
  // Drops the results of every job asked for so far.
  void cancel();
  // Whether a job is waiting or running, or its result is still to be handed over.
  bool busy() const;

 private:
  void start();
  void work();
  static void handOver(void* data, int mask);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> waiting_;
  long asked_ = 0;     // jobs asked for; the newest is the one that counts
  long waitingAs_ = 0;  // the number of the waiting job
  bool running_ = false;
  std::optional<std::pair<long, std::function<void()>>> finished_;
  bool stopping_ = false;
  int pipe_[2] = {-1, -1};  // the worker's "finished" to the loop
  std::thread thread_;
};

}  // namespace tk
