#include "engine/net/Reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = 0;
};

std::vector<Address> resolve(const Reachability::Endpoint& ep) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(ep.port);
  std::vector<Address> out;
  if (::getaddrinfo(ep.name.c_str(), port.c_str(), &hints, &found) != 0) return out;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    Address addr;
    std::memcpy(&addr.storage, a->ai_addr, a->ai_addrlen);
    addr.length = a->ai_addrlen;
    addr.family = a->ai_family;
    out.push_back(addr);
  }
  ::freeaddrinfo(found);
  return out;
}

}  // namespace

struct Reachability::Subscriber {
  ReachabilityCallback callback;
  // Queued notices hold a weak reference: once the listener is removed they are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::optional<bool> lastReported;  // what this listener was last told
};

struct Reachability::Watch {
  std::string host;
  std::optional<Endpoint> endpoint;
  std::map<ReachabilityListenerId, Subscriber> subscribers;
  Ms nextProbeAt{0};
  // The probe in flight.
  int fd = -1;
  std::vector<Address> addresses;
  std::size_t next = 0;  // the address to try after the one in flight
  SteadyClock::time_point deadline;

  ~Watch() { closeSocket(); }
  void closeSocket() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

Reachability::Reachability(Runtime& runtime, ReachabilityOptions options)
    : runtime_(runtime), options_(options) {
  runtime_.addIoSource(this);
}

Reachability::~Reachability() { runtime_.removeIoSource(this); }

std::optional<Reachability::Endpoint> Reachability::endpointOf(const std::string& host) {
  std::string_view rest = host;
  std::uint16_t port = 80;
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    if (rest.substr(0, scheme) == "https") port = 443;
    rest.remove_prefix(scheme + 3);
  }
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  std::string_view name = rest;
  std::string_view portText;
  if (!rest.empty() && rest.front() == '[') {  // [v6-address]:port
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    name = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    name = rest.substr(0, colon);
    portText = rest.substr(colon + 1);
  }
  if (name.empty()) return std::nullopt;
  if (!portText.empty()) {
    unsigned value = 0;
    const auto res = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (res.ec != std::errc{} || res.ptr != portText.data() + portText.size() || value == 0 ||
        value > 65535) {
      return std::nullopt;
    }
    port = static_cast<std::uint16_t>(value);
  }
  return Endpoint{std::string(name), port};
}

ReachabilityListenerId Reachability::addListener(const std::string& host,
                                                 ReachabilityCallback callback) {
  auto& slot = watches_[host];
  if (!slot) {
    slot = std::make_unique<Watch>();
    slot->host = host;
    slot->endpoint = endpointOf(host);
  }
  const ReachabilityListenerId id = nextId_++;
  slot->subscribers[id].callback = std::move(callback);
  hostOf_[id] = host;
  // A probe in flight gives the new listener its first notice; otherwise one starts now.
  if (slot->fd < 0) startProbe(*slot);
  return id;
}

void Reachability::removeListener(ReachabilityListenerId id) {
  const auto it = hostOf_.find(id);
  if (it == hostOf_.end()) return;
  const auto w = watches_.find(it->second);
  hostOf_.erase(it);
  if (w == watches_.end()) return;
  w->second->subscribers.erase(id);  // drops its queued notices
  if (w->second->subscribers.empty()) watches_.erase(w);
}

bool Reachability::hasListener(const std::string& host) const { return watches_.count(host) != 0; }

bool Reachability::hasListener(ReachabilityListenerId id) const { return hostOf_.count(id) != 0; }

bool Reachability::busy() const {
  for (const auto& [host, w] : watches_) {
    if (w->fd >= 0) return true;
  }
  return false;
}

std::optional<Ms> Reachability::nextWorkAt() const {
  std::optional<Ms> next;
  for (const auto& [host, w] : watches_) {
    if (!next || w->nextProbeAt < *next) next = w->nextProbeAt;
  }
  return next;
}

void Reachability::startProbe(Watch& w) {
  w.closeSocket();
  // Numeric addresses resolve at once; a name is looked up through the system resolver.
  w.addresses = w.endpoint ? resolve(*w.endpoint) : std::vector<Address>{};
  w.next = 0;
  w.deadline = SteadyClock::now() + options_.probeTimeout;
  connectNext(w);
}

void Reachability::connectNext(Watch& w) {
  while (w.next < w.addresses.size()) {
    const Address& a = w.addresses[w.next++];
    const int fd = ::socket(a.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.storage), a.length) == 0) {
      ::close(fd);
      report(w, true);
      return;
    }
    if (errno == EINPROGRESS) {
      w.fd = fd;
      return;
    }
    ::close(fd);
  }
  report(w, false);
}

void Reachability::checkProbe(Watch& w, int waitMs) {
  pollfd p{w.fd, POLLOUT, 0};
  const int n = ::poll(&p, 1, waitMs);
  if (n > 0) {
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(w.fd, SOL_SOCKET, SO_ERROR, &err, &len);
    w.closeSocket();
    if (err == 0) {
      report(w, true);
      return;
    }
    // Refused on this address; the host may still answer on another of its addresses.
    connectNext(w);
    return;
  }
  if (SteadyClock::now() >= w.deadline) {
    w.closeSocket();
    report(w, false);
  }
}

void Reachability::report(Watch& w, bool reachable) {
  w.nextProbeAt = runtime_.now() + options_.period;
  for (auto& [id, sub] : w.subscribers) {
    if (sub.lastReported == reachable) continue;
    sub.lastReported = reachable;
    std::weak_ptr<bool> alive = sub.alive;
    runtime_.post([alive, cb = sub.callback, notice = ReachabilityNotice{w.host, reachable}] {
      if (!alive.expired() && cb) cb(notice);
    });
  }
}

void Reachability::poll() {
  for (auto& [host, w] : watches_) {
    if (w->fd >= 0) {
      checkProbe(*w, 0);
    } else if (runtime_.now() >= w->nextProbeAt) {
      startProbe(*w);
    }
  }
}

void Reachability::drain() {
  // Each probe ends by its deadline, so this ends.
  while (busy()) {
    for (auto& [host, w] : watches_) {
      if (w->fd >= 0) checkProbe(*w, 5);
    }
  }
}

}  // namespace engine
