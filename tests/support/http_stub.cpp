/*
 * Answers HTTP on the loopback interface from a thread of its own, giving the same status and body
 * to whatever is asked and counting the connections. An empty status makes it accept and stay
 * silent instead.
 */
#include "tests/support/http_stub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vemtest {

HttpStub::HttpStub(std::string status, std::string body) : status_(std::move(status)), body_(std::move(body)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one; getsockname then reads it back for url().
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on the loopback address");
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

// The shutdown makes the blocked accept fail, which ends serve() and lets the join return. The
// silent clients are closed after that, when the thread can no longer add to the list.
HttpStub::~HttpStub() {
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  thread_.join();
  for (int client : silent_) close(client);
}

std::string HttpStub::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpStub::serve() {
  while (true) {
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) return;
    ++requests_;
    char request[4096];
    [[maybe_unused]] ssize_t got = read(client, request, sizeof request);
    if (status_.empty()) {
      // Kept open, so the client goes on waiting for a reply rather than seeing the connection
      // end.
      silent_.push_back(client);
      continue;
    }
    const std::string reply = "HTTP/1.0 " + status_ + "\r\nContent-Type: application/xml\r\nContent-Length: " +
                              std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    [[maybe_unused]] ssize_t sent = write(client, reply.data(), reply.size());
    close(client);
  }
}

}  // namespace vemtest
