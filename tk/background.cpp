#include "tk/background.h"

#include <fcntl.h>
#include <tcl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "tk/tcl_error.h"

namespace tk {

// A worker thread's state, shared by the thread and its Background: the
// thread may outlive the Background.
struct Background::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<Job> waiting;
  long asked = 0;      // jobs asked for; the newest is the one that counts
  long waitingAs = 0;  // the number of the waiting job
  bool running = false;
  std::optional<std::pair<long, std::function<void()>>> finished;
  bool stopping = false;
  int pipe[2] = {-1, -1};  // the thread's "finished" to the loop

  ~Worker() {
    for (int fd : pipe)
      if (fd >= 0) close(fd);
  }

  static void work(const std::shared_ptr<Worker>& self) {
    for (;;) {
      Job job;
      long number = 0;
      {
        std::unique_lock lock(self->mutex);
        self->wake.wait(lock, [&] { return self->stopping || self->waiting; });
        if (self->stopping) return;
        job = std::move(*self->waiting);
        self->waiting.reset();
        number = self->waitingAs;
        self->running = true;
      }
      std::function<void()> result = job();
      {
        const std::lock_guard lock(self->mutex);
        self->running = false;
        if (self->stopping) return;  // nobody listens any more
        self->finished.emplace(number, std::move(result));
      }
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = write(self->pipe[1], &byte, 1);
    }
  }
};

Background::~Background() { retire(); }

// The worker is left to end on its own: nothing it finishes is heard.
void Background::retire() {
  if (!worker_) return;
  Tcl_DeleteFileHandler(worker_->pipe[0]);
  {
    const std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
    worker_->waiting.reset();
    if (worker_->running) retired_ = worker_;
  }
  worker_->wake.notify_one();
  worker_.reset();
}

void Background::start() {
  worker_ = std::make_shared<Worker>();
  if (::pipe(worker_->pipe) != 0) throw TclError("cannot create the background pipe");
  for (int fd : worker_->pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  Tcl_CreateFileHandler(worker_->pipe[0], TCL_READABLE, handOver, this);
  std::thread([self = worker_] { Worker::work(self); }).detach();
}

void Background::run(Job job) {
  if (running() && retired_.expired()) retire();
  if (!worker_) start();
  {
    const std::lock_guard lock(worker_->mutex);
    worker_->waiting = std::move(job);
    worker_->waitingAs = ++worker_->asked;
  }
  worker_->wake.notify_one();
}

void Background::cancel() {
  if (!worker_) return;
  const std::lock_guard lock(worker_->mutex);
  worker_->waiting.reset();
  ++worker_->asked;
}

bool Background::busy() const {
  if (!worker_) return false;
  const std::lock_guard lock(worker_->mutex);
  return worker_->waiting || worker_->running || worker_->finished;
}

bool Background::running() const {
  if (!worker_) return false;
  const std::lock_guard lock(worker_->mutex);
  return worker_->running;
}

// On the loop's thread: the newest finished job's result, unless a newer job was asked for.
void Background::handOver(void* data, int) {
  auto* self = static_cast<Background*>(data);
  const std::shared_ptr<Worker> worker = self->worker_;
  char bytes[64];
  while (read(worker->pipe[0], bytes, sizeof bytes) > 0) {
  }
  std::function<void()> result;
  {
    const std::lock_guard lock(worker->mutex);
    if (!worker->finished) return;
    if (worker->finished->first == worker->asked) result = std::move(worker->finished->second);
    worker->finished.reset();
  }
  if (result) result();
}

}  // namespace tk
