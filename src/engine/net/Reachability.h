#pragma once
// Reachability of hosts, watched by probing the host's TCP port: a non-blocking connect that the
// loop polls (no threads). A host has one probe however many listeners watch it; each listener
// gets a first notice soon after it is installed, then one notice per change. While a host has
// a listener it is probed again every `period` of engine time. Notices are delivered as events
// through Runtime::post. Listeners are removed by their id, so that one caller removing its own
// never silences another caller's listener on the same host.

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
// Names one installed listener; 0 is never one.
using ReachabilityListenerId = std::uint64_t;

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

  // Installs a listener on `host`, beside any others there, and returns its id. `host` is an
  // address ("http://example.org:8080/path") or a host with an optional port ("example.org",
  // "127.0.0.1:8080"); without a port, 80 (443 for https) is probed. The listener's first notice
  // reports the next probe's outcome, whatever earlier listeners were told.
  ReachabilityListenerId addListener(const std::string& host, ReachabilityCallback callback);
  // Removes one listener; no notice reaches it afterwards, not even one already queued. The
  // host's other listeners carry on. Harmless for a removed or unknown id.
  void removeListener(ReachabilityListenerId id);
  // Whether any listener watches `host`, or whether listener `id` is installed.
  [[nodiscard]] bool hasListener(const std::string& host) const;
  [[nodiscard]] bool hasListener(ReachabilityListenerId id) const;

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
  struct Subscriber;
  void startProbe(Watch& w);
  void connectNext(Watch& w);
  void checkProbe(Watch& w, int waitMs);
  void report(Watch& w, bool reachable);

  Runtime& runtime_;
  ReachabilityOptions options_;
  ReachabilityListenerId nextId_ = 1;
  std::map<std::string, std::unique_ptr<Watch>> watches_;  // one probe per host
  std::map<ReachabilityListenerId, std::string> hostOf_;   // each listener's host
};

}  // namespace engine
