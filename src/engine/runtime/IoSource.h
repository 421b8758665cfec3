#pragma once
// Something outside the loop that produces events: HTTP transfers, reachability probes.
// The runtime asks each source to make progress once per frame.

#include <optional>

#include "engine/runtime/Time.h"

namespace engine {

class IoSource {
 public:
  virtual ~IoSource() = default;
  // True while work is in flight whose outcome has not been delivered yet.
  [[nodiscard]] virtual bool busy() const = 0;
  // Moves work forward without blocking and posts the events of finished work to the runtime.
  virtual void poll() = 0;
  // Blocks (in real time) until every piece of work in flight has finished or timed out, posting
  // their events. The headless backend calls this before it lets engine time move on, so a test
  // sees a loopback reply at the next frame however slow the machine is.
  virtual void drain() = 0;
  // While not busy: the engine time at which the source next has work of its own to start (a
  // probe due), or nullopt when it has none until it is asked for some. The manual clock lets
  // engine time pass without frames up to that moment when nothing else moves.
  [[nodiscard]] virtual std::optional<Ms> nextWorkAt() const { return Ms{0}; }
};

}  // namespace engine
