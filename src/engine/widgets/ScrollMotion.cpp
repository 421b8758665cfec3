/*
 * Turns finger positions and times into the scroll offset of one axis, as a small state machine.
 * While the finger is down, drag moves the offset and records samples; release then starts a
 * spring if the offset is past an end, a glide if the finger was fast enough, or else rests. The
 * owner must keep calling step, which works out the offset from the start values of the running
 * segment rather than from the previous frame. A glide that meets an end hands over to an
 * overshoot, and that to a spring.
 */
#include "engine/widgets/ScrollMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/motion/Easing.h"

namespace engine {

namespace {
double ms(Ms t) { return static_cast<double>(t.count()); }
}  // namespace

// An inverted range collapses to max. During a drag or an animation the offset is left alone, so a
// range change then causes no jump.
void ScrollMotion::setRange(double min, double max) {
  min_ = std::min(min, max);
  max_ = max;
  if (phase_ == Phase::Idle) offset_ = std::clamp(offset_, min_, max_);
}

void ScrollMotion::setOffset(double offset) {
  offset_ = std::clamp(offset, min_, max_);
  phase_ = Phase::Idle;
  samples_.clear();
}

void ScrollMotion::grab(Ms t, double pos) {
  phase_ = Phase::Dragging;
  grabOffset_ = offset_;
  grabPos_ = pos;
  samples_.clear();
  samples_.emplace_back(ms(t), pos);
}

double ScrollMotion::rubberBand(double raw) const {
  if (raw > max_) return max_ + (raw - max_) * kRubber;
  if (raw < min_) return min_ + (raw - min_) * kRubber;
  return raw;
}

void ScrollMotion::drag(Ms t, double pos) {
  if (phase_ != Phase::Dragging) grab(t, pos);
  offset_ = rubberBand(grabOffset_ + (pos - grabPos_));
  samples_.emplace_back(ms(t), pos);
  // Two samples are kept however old they are, since a speed needs a pair.
  while (samples_.size() > 2 && samples_.front().first < ms(t) - ms(kVelocityWindow)) {
    samples_.pop_front();
  }
}

// Average speed between two samples: with (950 ms, 100) and (1000 ms, 60), a release at 1010 gives
// -40 / 50 = -0.8. Samples with equal times give 0 instead of a division by zero.
double ScrollMotion::releaseSpeed(Ms t) const {
  if (samples_.size() < 2) return 0;
  const double now = ms(t);
  const auto& last = samples_.back();
  if (last.first < now - ms(kVelocityWindow)) return 0;  // the finger rested before lifting
  // The oldest sample inside the window (or the one just before it, when none is inside).
  auto first = samples_.front();
  for (const auto& s : samples_) {
    if (s.first >= now - ms(kVelocityWindow)) {
      first = s;
      break;
    }
  }
  const double dt = last.first - first.first;
  return dt > 0 ? (last.second - first.second) / dt : 0;
}

void ScrollMotion::release(Ms t, bool fling) {
  const double v = fling ? releaseSpeed(t) : 0;
  samples_.clear();
  const double now = ms(t);
  if (offset_ > max_ || offset_ < min_) {
    startSpring(now, offset_);
  } else if (std::abs(v) >= kMinSpeed) {
    phase_ = Phase::Gliding;
    t0_ = now;
    p0_ = offset_;
    v0_ = v;
  } else {
    phase_ = Phase::Idle;
  }
}

void ScrollMotion::startSpring(double t, double from) {
  phase_ = Phase::Springing;
  t0_ = t;
  p0_ = from;
  bound_ = from > max_ ? max_ : min_;
  offset_ = from;
}

void ScrollMotion::startOvershoot(double t, double bound, double speed) {
  phase_ = Phase::Overshooting;
  t0_ = t;
  p0_ = bound;
  bound_ = bound;
  v0_ = speed;
}

bool ScrollMotion::step(Ms t) {
  if (!animating()) return false;
  const double before = offset_;
  const double now = ms(t);
  // A late frame may cross several segments; each one hands over at its own end time.
  for (int guard = 0; guard < 4 && animating(); ++guard) {
    // The phase is saved so that each pass runs one segment; a change of phase lets the next pass
    // carry on within the same frame.
    const Phase p = phase_;
    if (p == Phase::Gliding) stepGlide(now);
    if (p == Phase::Overshooting) stepOvershoot(now);
    if (p == Phase::Springing) stepSpring(now);
    if (phase_ == p) break;
  }
  return offset_ != before;
}

void ScrollMotion::stepGlide(double t) {
  const double tau = kGlideTimeConstant;
  const double travel = v0_ * tau;  // the whole distance an endless glide would cover
  // Where the glide would leave the range, if it does.
  const double bound = v0_ > 0 ? max_ : min_;
  const double fraction = (bound - p0_) / travel;  // of the total travel
  const double stopAt = tau * std::log(std::abs(v0_) / kMinSpeed);
  if (fraction < 1) {
    // With v0_ = -0.8, travel is -320; from -100 towards an end at -260 the fraction is 0.5, so
    // the crossing comes after 400 * ln 2, about 277 ms, at half the speed. From a fraction of 1
    // on, the glide does not get past the end and the logarithm has no use.
    const double cross = -tau * std::log(1 - fraction);
    if (cross <= stopAt && t >= t0_ + cross) {
      startOvershoot(t0_ + cross, bound, v0_ * std::exp(-cross / tau));
      return;
    }
  }
  const double dt = std::min(t - t0_, stopAt);
  offset_ = p0_ + travel * (1 - std::exp(-dt / tau));
  if (t - t0_ >= stopAt) phase_ = Phase::Idle;
}

void ScrollMotion::stepOvershoot(double t) {
  const double tau = kOvershootTimeConstant;
  const double span = kOvershootSpan * tau;
  const double dt = std::min(t - t0_, span);
  offset_ = bound_ + v0_ * tau * (1 - std::exp(-dt / tau));
  if (t - t0_ >= span) {
    const double end = t0_ + span;
    const double passed = bound_;
    startSpring(end, offset_);
    bound_ = passed;  // back to the end it passed, even when it barely left it
  }
}

void ScrollMotion::stepSpring(double t) {
  const double p = (t - t0_) / ms(kSpringTime);
  offset_ = p0_ + (bound_ - p0_) * outQuad(std::clamp(p, 0.0, 1.0));
  if (p >= 1) {
    // Lands exactly on the end, with no rounding left over.
    offset_ = bound_;
    phase_ = Phase::Idle;
  }
}

}  // namespace engine
