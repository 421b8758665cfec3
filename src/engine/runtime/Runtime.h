#pragma once
// The loop: one thread, one event at a time. Holds the clock, the event queue, timers, frame
// listeners, system events and the I/O sources polled every frame.
//
// A callback never runs inside another: work scheduled "now" (post, a timer due now) runs after
// the current event has returned.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/IoSource.h"
#include "engine/runtime/Time.h"

namespace engine {

using TimerId = std::uint64_t;
using ListenerId = std::uint64_t;

enum class ClockKind { Manual, Real };

class Runtime {
 public:
  explicit Runtime(ClockKind clock = ClockKind::Manual);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  // Engine time now.
  [[nodiscard]] Ms now() const { return now_; }
  [[nodiscard]] ClockKind clockKind() const { return clock_; }

  // Runs `fn` once, `delay` from now (0: after the current event). Returns an id for cancelTimer.
  TimerId setTimeout(Ms delay, std::function<void()> fn);
  // Runs `fn` every `period` (at least one frame period), first after one period.
  TimerId setInterval(Ms period, std::function<void()> fn);
  // Cancels a timer; harmless for a timer that fired or was cancelled already.
  void cancelTimer(TimerId id);
  [[nodiscard]] bool timerPending(TimerId id) const;

  // Runs `fn` after the current event, before time moves on.
  void post(std::function<void()> fn);

  // Called once per frame with the frame's engine time.
  ListenerId addFrameListener(std::function<void(Ms)> fn);
  void removeFrameListener(ListenerId id);

  // System events ("applicationResume", ...).
  ListenerId addSystemListener(std::function<void(const std::string&)> fn);
  void removeSystemListener(ListenerId id);
  // Queues a system event for delivery after the current event.
  void dispatchSystemEvent(const std::string& name);

  // I/O sources are polled every frame and drained before manual time moves on. Not owned.
  void addIoSource(IoSource* source);
  void removeIoSource(IoSource* source);

  // Manual clock: lets `d` of engine time pass, frame by frame, firing timers in due order.
  // Ends with a frame at exactly now + d, so a test that waits 100 ms sees the state at 100 ms.
  // Frames in which nothing would move are skipped: after a frame that changed nothing (see
  // changeCount), with nothing posted and no I/O in flight, time goes straight to the frame
  // before the next timer, the next I/O work or the end, and the frames in between are not run.
  // Nothing is painted between frames anyway, so no test or script can tell, except by time: an
  // engine hour of waiting with nothing in flight costs a few frames instead of 225,000.
  void advance(Ms d);
  // Moves engine time to `t` (>= now), as advance does. On the real clock too, the quiet frames
  // in between are skipped, so a backend that slept until the next timer catches up in one step.
  void advanceTo(Ms t);
  // When a backend may sleep: nullopt while frames must run (the last frame moved something,
  // work is posted or I/O is in flight); else the engine time at which a timer or an I/O source
  // next falls due, Ms::max() when nothing will until an event comes in.
  [[nodiscard]] std::optional<Ms> quietUntil() const;
  // Runs every posted event (and what they post) without moving time.
  void runPending();

  // Asks the loop to stop; the backend reads this. A non-zero status is a failure, and `why`
  // says what ended the run, for a script driving it to report.
  void requestQuit(int status = 0, std::string why = {}) {
    quit_ = true;
    quitStatus_ = status;
    quitReason_ = std::move(why);
  }
  [[nodiscard]] bool quitRequested() const { return quit_; }
  [[nodiscard]] int quitStatus() const { return quitStatus_; }
  [[nodiscard]] const std::string& quitReason() const { return quitReason_; }

  // Number of frames run so far (for the window backend's repaint decisions and tests).
  [[nodiscard]] std::uint64_t frameCount() const { return frames_; }
  // Frames the manual clock skipped because nothing would have moved in them.
  [[nodiscard]] std::uint64_t skippedFrames() const { return skipped_; }

  // A counter that moves whenever something may have changed what is shown: a timer fired,
  // posted work or a system event ran, the display tree changed (its objects note that
  // themselves), or code called noteChange(). The window repaints only when it has moved. Frame
  // listeners that keep something in motion call noteChange() each frame, moved or not.
  [[nodiscard]] std::uint64_t changeCount() const { return changes_; }
  void noteChange() { ++changes_; }

 private:
  struct Timer {
    Ms due;
    Ms period;          // 0 for one-shot
    std::uint64_t seq;  // ties broken in order of scheduling
    std::function<void()> fn;
  };
  void runFrame(Ms t);
  void skipQuietFrames(Ms target);
  void pollIo(bool drain);
  bool fireNextTimerUpTo(Ms t);

  ClockKind clock_;
  Ms now_{0};
  Ms lastFrame_{0};
  std::uint64_t frames_ = 0;
  std::uint64_t skipped_ = 0;
  std::uint64_t changes_ = 0;
  bool lastFrameQuiet_ = false;          // the last frame run changed nothing
  std::uint64_t changesAfterFrame_ = 0;  // the change count when it ended
  std::uint64_t nextId_ = 1;
  std::uint64_t seq_ = 0;
  std::map<TimerId, Timer> timers_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::pair<ListenerId, std::function<void(Ms)>>> frameListeners_;
  std::vector<std::pair<ListenerId, std::function<void(const std::string&)>>> systemListeners_;
  std::vector<IoSource*> io_;
  bool quit_ = false;
  int quitStatus_ = 0;
  std::string quitReason_;
};

}  // namespace engine
