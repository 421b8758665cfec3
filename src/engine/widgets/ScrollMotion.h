#pragma once
// The scroll physics of one axis, shared by the table view and the scroll view. The finger drags
// the offset (with half resistance past the ends); on release the offset glides on with the
// finger's speed, decaying exponentially, overshoots an end briefly and springs back to it.
//
// Every position is a closed-form function of engine time since the release, so the motion is
// the same however the frames fall, and a test that pumps an exact duration can compute it.

#include <deque>
#include <utility>

#include "engine/runtime/Time.h"

namespace engine {

class ScrollMotion {
 public:
  // How fast a glide decays: its speed falls by e every this many ms.
  static constexpr double kGlideTimeConstant = 400;
  // How fast an overshoot past an end is stopped.
  static constexpr double kOvershootTimeConstant = 40;
  // The overshoot lasts this many time constants before the spring takes over.
  static constexpr double kOvershootSpan = 3;
  // The spring back to an end: this long, easing out (quadratic).
  static constexpr Ms kSpringTime{300};
  // Release speeds (points per ms) below this do not glide; glides end when they fall below it.
  static constexpr double kMinSpeed = 0.02;
  // The finger's speed is measured over its last this many ms.
  static constexpr Ms kVelocityWindow{100};
  // Past an end the offset follows the finger by this fraction.
  static constexpr double kRubber = 0.5;

  enum class Phase { Idle, Dragging, Gliding, Overshooting, Springing };

  // The offset's allowed range, min <= max (for content taller than its view: min < 0 = max).
  // At rest, an offset outside the new range is clamped.
  void setRange(double min, double max);
  [[nodiscard]] double minOffset() const { return min_; }
  [[nodiscard]] double maxOffset() const { return max_; }

  [[nodiscard]] double offset() const { return offset_; }
  // Sets the offset at once (clamped to the range) and stops any motion.
  void setOffset(double offset);

  [[nodiscard]] Phase phase() const { return phase_; }
  [[nodiscard]] bool dragging() const { return phase_ == Phase::Dragging; }
  // Gliding, overshooting or springing back.
  [[nodiscard]] bool animating() const {
    return phase_ == Phase::Gliding || phase_ == Phase::Overshooting || phase_ == Phase::Springing;
  }

  // The finger goes down at `pos`: any motion stops where it is.
  void grab(Ms t, double pos);
  // The finger is at `pos`; the offset follows it (rubber-banded past the ends).
  void drag(Ms t, double pos);
  // The finger lifts. With `fling` false the release has no speed (a touch that did not drag).
  void release(Ms t, bool fling = true);
  // Moves an animation to time `t`. True when the offset changed.
  bool step(Ms t);
  // The speed a release at `t` would give, in points per ms.
  [[nodiscard]] double releaseSpeed(Ms t) const;

 private:
  [[nodiscard]] double rubberBand(double raw) const;
  void startSpring(double t, double from);
  void startOvershoot(double t, double bound, double speed);
  void stepGlide(double t);
  void stepOvershoot(double t);
  void stepSpring(double t);

  double min_ = 0, max_ = 0;
  double offset_ = 0;
  Phase phase_ = Phase::Idle;
  // Drag.
  double grabOffset_ = 0, grabPos_ = 0;
  std::deque<std::pair<double, double>> samples_;  // (ms, finger position)
  // The current animation segment: it starts at time t0_ from position p0_ with speed v0_;
  // a spring or overshoot heads for bound_.
  double t0_ = 0, p0_ = 0, v0_ = 0, bound_ = 0;
};

}  // namespace engine
