#pragma once
// Servers on 127.0.0.1 for the network tests. The server side may run on its own thread; the
// client side under test stays on the test's thread, driven by the runtime.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/runtime/Runtime.h"

namespace nettest {

// A cpp-httplib server on a free port, serving until destroyed.
class HttpServer {
 public:
  explicit HttpServer(const std::function<void(httplib::Server&)>& routes) {
    routes(server_);
    // One request per connection: a kept-alive connection would hold stop() for its timeout.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket listens from here on: connects queue until the accept loop runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;
  ~HttpServer() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A bare listening socket that never accepts: connections complete in the kernel's backlog,
// and nothing ever answers them.
class SilentListener {
 public:
  explicit SilentListener(int port = 0) { open(port); }
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  ~SilentListener() { close(); }

  bool open(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) {
      close();
      return false;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    return true;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port on which nothing listens (a listener is opened for a free port and closed again).
inline int closedPort() {
  SilentListener l;
  return l.port();
}

// Advances engine time frame by frame until `done` holds, for at most `frames` frames.
inline bool pumpUntil(engine::Runtime& rt, const std::function<bool()>& done, int frames = 50) {
  for (int i = 0; i < frames && !done(); ++i) rt.advance(engine::kFramePeriod);
  return done();
}

}  // namespace nettest
