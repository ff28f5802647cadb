#include "tk/background.h"

#include <fcntl.h>
#include <tcl.h>
#include <unistd.h>

#include "tk/tcl_error.h"

namespace tk {

Background::~Background() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  Tcl_DeleteFileHandler(pipe_[0]);
  for (int fd : pipe_) close(fd);
}

void Background::start() {
  if (pipe(pipe_) != 0) throw TclError("cannot create the background pipe");
  for (int fd : pipe_) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  Tcl_CreateFileHandler(pipe_[0], TCL_READABLE, handOver, this);
  thread_ = std::thread([this] { work(); });
}

void Background::run(Job job) {
  if (!thread_.joinable()) start();
  {
    const std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
    waitingAs_ = ++asked_;
  }
  wake_.notify_one();
}

void Background::cancel() {
  const std::lock_guard lock(mutex_);
  waiting_.reset();
  ++asked_;
}

bool Background::busy() const {
  const std::lock_guard lock(mutex_);
  return waiting_ || running_ || finished_;
}

void Background::work() {
  for (;;) {
    Job job;
    long number = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || waiting_; });
      if (stopping_) return;
      job = std::move(*waiting_);
      waiting_.reset();
      number = waitingAs_;
      running_ = true;
    }
    std::function<void()> result = job();
    {
      const std::lock_guard lock(mutex_);
      running_ = false;
      finished_.emplace(number, std::move(result));
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipe_[1], &byte, 1);
  }
}

// On the loop's thread: the newest finished job's result, unless a newer job was asked for.
void Background::handOver(void* data, int) {
  auto* self = static_cast<Background*>(data);
  char bytes[64];
  while (read(self->pipe_[0], bytes, sizeof bytes) > 0) {
  }
  std::function<void()> result;
  {
    const std::lock_guard lock(self->mutex_);
    if (!self->finished_) return;
    if (self->finished_->first == self->asked_) result = std::move(self->finished_->second);
    self->finished_.reset();
  }
  if (result) result();
}

}  // namespace tk
