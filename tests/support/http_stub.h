// A one-shot HTTP server on the loopback address, for tests of reading
// documents over the web.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vemtest {

class HttpStub {
 public:
  // Answers every request, until destroyed, with this status line and body;
  // with no status it never answers, keeping the connection open.
  HttpStub(std::string status, std::string body);
  ~HttpStub();
  HttpStub(const HttpStub&) = delete;
  HttpStub& operator=(const HttpStub&) = delete;

  std::string url(const std::string& path) const;
  // How many requests have come in.
  int requests() const { return requests_; }

 private:
  void serve();
  std::string status_, body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::thread thread_;
  std::vector<int> silent_;  // connections held open without an answer
};

}  // namespace vemtest
