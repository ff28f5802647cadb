// Work on a thread of its own that touches neither Tcl nor Tk: a job runs
// there on plain data it was given, and what it returns runs afterwards on
// the event loop's thread, from the loop. Only the newest job counts: one
// asked for while another waits replaces it, and the result of a job that
// a newer one superseded is dropped. Nothing here ever waits for a job.
#pragma once

#include <functional>
#include <memory>

namespace tk {

class Background {
 public:
  // Runs on the worker; returns what then runs on the loop's thread.
  using Job = std::function<std::function<void()>()>;

  Background() = default;
  // A job still running finishes on its own thread, its result dropped.
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // A job asked for while an older one runs does not wait for it: the
  // older one is left to finish unheard on its thread, and this one gets a
  // thread of its own (unless an earlier one left so is still running:
  // then it waits its turn, so that no more than two ever run).
  void run(Job job);
  // Drops the results of every job asked for so far.
  void cancel();
  // Whether a job is waiting or running, or its result is still to be handed over.
  bool busy() const;
  // Whether a job is running now.
  bool running() const;

 private:
  struct Worker;
  void start();
  void retire();
  static void handOver(void* data, int mask);

  std::shared_ptr<Worker> worker_;
  std::weak_ptr<Worker> retired_;  // the last worker left running a superseded job
};

}  // namespace tk
