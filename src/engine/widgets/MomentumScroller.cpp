#include "engine/widgets/MomentumScroller.h"

#include <algorithm>
#include <cmath>

namespace brevio {

namespace {
double ms(engine::Ms t) { return static_cast<double>(t.count()); }

// Touches and the wheel come in screen points; the content moves in its parent's points, which
// a fitted root scales. A movement is divided by that scale so the content keeps up with the
// finger one to one.
double toParentPoints(const engine::Group& content, double screenPoints) {
  const engine::Group* parent = content.parent();
  const double scale = parent ? parent->contentTransform().sy : 1;
  return scale != 0 ? screenPoints / scale : screenPoints;
}
}  // namespace

std::shared_ptr<MomentumScroller> MomentumScroller::create(engine::Engine& engine,
                                                           const engine::ObjectPtr& touchArea) {
  return std::make_shared<MomentumScroller>(Token{}, engine, touchArea);
}

MomentumScroller::MomentumScroller(Token, engine::Engine& engine,
                                   const engine::ObjectPtr& touchArea)
    : engine_(engine), area_(touchArea) {}

MomentumScroller::~MomentumScroller() {
  if (auto area = area_.lock()) {
    area->removeListener(touchListener_);
    area->removeListener(wheelListener_);
    engine_.input().setWheelContent(area.get(), {});
  }
  stopTracker();
  stopGlide();
  engine_.runtime().cancelTimer(dragFlagReset_);
}

engine::GroupPtr MomentumScroller::content() const { return content_.lock(); }

engine::Group* MomentumScroller::liveContent() const {
  auto c = content_.lock();
  return c && !c->removed() ? c.get() : nullptr;
}

void MomentumScroller::attach(const engine::GroupPtr& content) {
  detach();
  startY_ = lastY_ = 0;
  haveTrackRef_ = false;
  trackTime_ = trackY_ = 0;
  velocity_ = 0;
  glideTime_ = 0;
  content_ = content;
  auto area = area_.lock();
  if (!area || area->removed()) return;
  std::weak_ptr<MomentumScroller> weak = weak_from_this();
  touchListener_ = area->addTouchListener([weak](const engine::TouchEvent& e) {
    auto self = weak.lock();
    return self ? self->onTouch(e) : false;
  });
  wheelListener_ = area->addWheelListener([weak](const engine::WheelEvent& e) {
    auto self = weak.lock();
    return self ? self->onWheel(e) : false;
  });
  // The content's rows and buttons lie in the panel above the area: they do not stop its wheel.
  engine_.input().setWheelContent(area.get(), content);
  if (indicator_ && content) {
    indicator_->reset();
    indicator_->flashOnce(content->y(), content->height() + kBottomMargin);
  }
}

void MomentumScroller::showIndicatorIn(engine::Group& layer) {
  auto area = area_.lock();
  if (!area) return;
  const engine::Transform toLayer = layer.contentTransform();
  const engine::Bounds shown = area->contentBounds();
  const double left = toLayer.unmapX(shown.xMin), right = toLayer.unmapX(shown.xMax);
  indicatorFrame_ = engine_.display().newGroup(&layer);
  indicatorFrame_->name = "scrollIndicatorFrame";
  indicatorFrame_->setX(left);
  // The content rests between its top bound and the content area's height.
  indicator_ = std::make_unique<engine::ScrollIndicator>(engine_, *indicatorFrame_, right - left,
                                                         engine_.display().contentHeight());
}

void MomentumScroller::showPosition(const engine::Group& content, bool moving) {
  if (indicator_) indicator_->update(content.y(), content.height() + kBottomMargin, moving);
}

void MomentumScroller::detach() {
  content_.reset();
  if (auto area = area_.lock()) {
    area->removeListener(touchListener_);
    area->removeListener(wheelListener_);
    engine_.input().setWheelContent(area.get(), {});
  }
  touchListener_ = wheelListener_ = 0;
  stopTracker();
  stopGlide();
  // A finger that was dragging the old content is let go of; its flag still comes down.
  if (touch_ && touchDragged_) armDragFlagReset();
  touch_.reset();
  touchDragged_ = false;
}

void MomentumScroller::stop() {
  cancelSpring();
  stopGlide();
  velocity_ = 0;
}

bool MomentumScroller::springing() const {
  return bounce_ != 0 && engine_.tweens().running(bounce_);
}

double MomentumScroller::bottomBound(bool released) const {
  auto c = content_.lock();
  const double h = c ? c->height() : 0;
  const double bound = std::floor(engine_.display().contentHeight() - h - kBottomMargin);
  if (!released && bound > 0) return 0;
  if (released && bound >= 0) return 1;
  return bound;
}

bool MomentumScroller::onTouch(const engine::TouchEvent& e) {
  engine::Group* content = liveContent();
  if (!content) return true;  // the area lies beneath everything: nothing else wants the touch
  switch (e.phase) {
    case engine::TouchPhase::Began:
      began(e);
      break;
    case engine::TouchPhase::Moved:
      if (touch_ == e.id) moved(e, *content);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      if (touch_ == e.id) ended();
      break;
  }
  return true;
}

bool MomentumScroller::onWheel(const engine::WheelEvent& e) {
  engine::Group* content = liveContent();
  if (!content || touch_) return true;  // a finger holding the content wins
  stop();
  const double moved = std::round(content->y() + toParentPoints(*content, e.dy));
  content->setY(std::clamp(moved, bottomBound(false), kTopBound));
  engine_.runtime().noteChange();
  if (indicator_) indicator_->nudge(content->y(), content->height() + kBottomMargin);
  return true;
}

void MomentumScroller::began(const engine::TouchEvent& e) {
  touch_ = e.id;
  touchDragged_ = false;
  startY_ = lastY_ = e.y;
  velocity_ = 0;
  cancelSpring();  // the content stays where the finger caught it
  stopGlide();
  stopTracker();
  haveTrackRef_ = false;
  std::weak_ptr<MomentumScroller> weak = weak_from_this();
  tracker_ = engine_.runtime().addFrameListener([weak](engine::Ms t) {
    if (auto self = weak.lock()) self->track(t);
  });
  engine_.input().setFocus(e.target, e.id);
  engine_.input().setTapSlop(kDragThreshold, e.id);
}

void MomentumScroller::moved(const engine::TouchEvent& e, engine::Group& content) {
  const double bound = bottomBound(false);
  const double movement = toParentPoints(content, e.y - lastY_);
  lastY_ = e.y;
  const bool pastEnd = content.y() >= kTopBound || content.y() <= bound;
  content.setY(content.y() + (pastEnd ? movement * kPastEndFactor : movement));
  engine_.runtime().noteChange();
  if (touchDragged_ || std::abs(e.y - startY_) >= kDragThreshold) showPosition(content, true);
  if (std::abs(e.y - startY_) >= kDragThreshold) {
    dragFlag_ = true;
    touchDragged_ = true;
  }
}

void MomentumScroller::ended() {
  const std::uint64_t id = *touch_;
  glideTime_ = ms(engine_.runtime().now());
  stopTracker();
  stopGlide();
  std::weak_ptr<MomentumScroller> weak = weak_from_this();
  glide_ = engine_.runtime().addFrameListener([weak](engine::Ms t) {
    if (auto self = weak.lock()) self->glide(t);
  });
  if (touchDragged_) armDragFlagReset();
  touch_.reset();
  touchDragged_ = false;
  engine_.input().setFocus(nullptr, id);
}

void MomentumScroller::armDragFlagReset() {
  // The flag comes down 200 ms after the last drag ended: a later drag moves the reset on.
  engine_.runtime().cancelTimer(dragFlagReset_);
  std::weak_ptr<MomentumScroller> weak = weak_from_this();
  dragFlagReset_ = engine_.runtime().setTimeout(kDragFlagReset, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->dragFlag_ = false;
    self->dragFlagReset_ = 0;
  });
}

void MomentumScroller::track(engine::Ms t) {
  engine::Group* content = liveContent();
  if (!content) return;
  const double now = ms(t);
  if (haveTrackRef_) {
    if (now <= trackTime_) return;  // a frame at the same time measures nothing
    velocity_ = (content->y() - trackY_) / (now - trackTime_);
  }
  haveTrackRef_ = true;
  trackTime_ = now;
  trackY_ = content->y();
}

void MomentumScroller::glide(engine::Ms t) {
  engine::Group* content = liveContent();
  if (!content) {
    stopGlide();
    return;
  }
  const double now = ms(t);
  const double dt = now - glideTime_;
  if (dt <= 0) return;
  glideTime_ = now;
  bool stopping = false;
  if (std::abs(velocity_) < kStopSpeed) {
    velocity_ = 0;
    stopping = true;
  }
  velocity_ *= kFriction;
  // Whole points: a slow glide upward still moves a point a frame, one downward stops moving.
  content->setY(std::floor(content->y() + velocity_ * dt));
  engine_.runtime().noteChange();
  const double bound = bottomBound(true);
  if (content->y() >= kTopBound) {
    velocity_ = 0;
    stopping = true;
    springTo(*content, kTopBound);
  } else if (content->y() <= bound) {
    velocity_ = 0;
    stopping = true;
    springTo(*content, bound);
  }
  showPosition(*content, !stopping);
  if (stopping) stopGlide();
}

void MomentumScroller::springTo(engine::Group& content, double target) {
  cancelSpring();
  engine::TweenParams p;
  p.time = kSpringTime;
  p.easing = engine::Easing::OutQuad;
  p.y = target;
  bounce_ = engine_.tweens().to(content.shared_from_this(), std::move(p));
}

void MomentumScroller::cancelSpring() {
  engine_.tweens().cancel(bounce_);
  bounce_ = 0;
}

void MomentumScroller::stopTracker() {
  engine_.runtime().removeFrameListener(tracker_);
  tracker_ = 0;
}

void MomentumScroller::stopGlide() {
  engine_.runtime().removeFrameListener(glide_);
  glide_ = 0;
}

}  // namespace brevio
