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
  // Waits in real time for the work in flight while it moves, posting the events of what
  // finishes. The manual clock calls this before it lets engine time move on, so a test sees a
  // loopback reply at the next frame however slow the machine is; work that has gone silent (a
  // peer that never answers) is left to its time limit, counted in engine time, and the wait
  // ends within a small bound of real time.
  virtual void drain() = 0;
  // While busy: true when all of the work in flight waits on peers that went silent during the
  // last drain, so that only its time limits can move it. The manual clock then treats the
  // source as quiet and lets engine time pass without frames up to nextWorkAt.
  [[nodiscard]] virtual bool stalled() const { return false; }
  // While not busy (or stalled): the engine time at which the source next has work of its own
  // (a probe due, a time limit running out), or nullopt when it has none until it is asked for
  // some. The manual clock lets engine time pass without frames up to that moment when nothing
  // else moves.
  [[nodiscard]] virtual std::optional<Ms> nextWorkAt() const { return Ms{0}; }
};

}  // namespace engine
