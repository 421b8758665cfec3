#pragma once
// Reachability of hosts, watched by probing the host's TCP port: a non-blocking connect that the
// loop polls (no threads). A listener gets a first notice soon after it is installed, then one
// notice per change; while a listener is installed its host is probed again every `period` of
// engine time. Notices are delivered as events through Runtime::post.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/IoSource.h"
#include "engine/runtime/Time.h"

namespace engine {

class Runtime;

struct ReachabilityNotice {
  std::string host;  // as the listener was installed
  bool reachable = false;
};

using ReachabilityCallback = std::function<void(const ReachabilityNotice&)>;

struct ReachabilityOptions {
  Ms period{2000};        // between two probes of one host, in engine time
  Ms probeTimeout{2000};  // real time a connect may take before the host counts as unreachable
};

class Reachability final : public IoSource {
 public:
  // Registers itself with the runtime as an I/O source until destroyed.
  explicit Reachability(Runtime& runtime, ReachabilityOptions options = {});
  Reachability(const Reachability&) = delete;
  Reachability& operator=(const Reachability&) = delete;
  ~Reachability() override;

  // Installs the listener of `host`, replacing the one in place (a host has one listener).
  // `host` is an address ("http://example.org:8080/path") or a host with an optional port
  // ("example.org", "127.0.0.1:8080"); without a port, 80 (443 for https) is probed.
  void addListener(const std::string& host, ReachabilityCallback callback);
  // Removes the listener of `host`; no notice reaches it afterwards, not even one already queued.
  void removeListener(const std::string& host);
  [[nodiscard]] bool hasListener(const std::string& host) const;

  [[nodiscard]] bool busy() const override;
  // The next probe due, or nullopt with no listener.
  [[nodiscard]] std::optional<Ms> nextWorkAt() const override;
  void poll() override;
  void drain() override;

  // The host and port a probe of `host` connects to; nullopt when `host` cannot be read.
  struct Endpoint {
    std::string name;
    std::uint16_t port = 0;
  };
  [[nodiscard]] static std::optional<Endpoint> endpointOf(const std::string& host);

 private:
  struct Watch;
  void startProbe(Watch& w);
  void connectNext(Watch& w);
  void checkProbe(Watch& w, int waitMs);
  void report(Watch& w, bool reachable);

  Runtime& runtime_;
  ReachabilityOptions options_;
  std::uint64_t nextGeneration_ = 1;
  std::map<std::string, std::unique_ptr<Watch>> watches_;
};

}  // namespace engine
