#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/ScrollFrame.h"

namespace engine {

namespace {
constexpr double kBarWidth = 3;
constexpr double kBarMinHeight = 20;
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Engine& engine, Group* parent,
                                               ScrollViewOptions options) {
  auto v = std::make_shared<ScrollView>(Token{}, engine, std::move(options));
  v->setUp();
  (parent != nullptr ? parent : engine.display().stage().get())->insert(v);
  return v;
}

ScrollView::ScrollView(Token, Engine& engine, ScrollViewOptions options)
    : engine_(engine), options_(std::move(options)) {}

ScrollView::~ScrollView() { engine_.runtime().removeFrameListener(frame_); }

void ScrollView::setUp() {
  const double w = options_.width;
  auto frame = setUpScrollFrame(*this, engine_, options_, "scrollView", "scrollContent");
  background_ = frame.background;
  content_ = frame.content;
  if (!options_.hideScrollBar) {
    bar_ = engine_.display().newRect(this, kBarWidth, kBarMinHeight, Color{0, 0, 0, 0.5});
    bar_->setAnchor(0, 0);
    bar_->setCornerRadius(kBarWidth / 2);
    bar_->setX(w - kBarWidth - 2);
    bar_->setVisible(false);
  }
  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  addWheelListener([this](const WheelEvent& e) { return onWheel(e); });
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  frame_ = engine_.runtime().addFrameListener([weak](Ms t) {
    auto self = weak.lock();
    if (self && !self->removed() && self->motion_.step(t)) self->applyOffset();
  });
  updateRange();
}

void ScrollView::setScrollHeight(double h) {
  options_.scrollHeight = std::max(h, 0.0);
  updateRange();
  applyOffset();
}

double ScrollView::scrollHeight() const {
  if (options_.scrollHeight > 0) return options_.scrollHeight;
  return std::max(content_->localBounds().yMax, 0.0);
}

void ScrollView::updateRange() {
  motion_.setRange(std::min(0.0, options_.height - scrollHeight()), 0);
}

void ScrollView::setContentOffset(double offset) {
  updateRange();
  motion_.setOffset(offset);
  applyOffset();
}

void ScrollView::applyOffset() {
  content_->setY(motion_.offset());
  engine_.runtime().noteChange();
  if (!bar_) return;
  // The bar shows while the content moves, sized by how much of it the frame shows.
  const double total = scrollHeight(), h = options_.height;
  const bool moving = dragging_ || motion_.animating();
  bar_->setVisible(moving && total > h);
  if (!bar_->isVisible()) return;
  const double barH = std::max(kBarMinHeight, h * h / total);
  const double range = total - h;
  const double p = std::clamp(-motion_.offset() / range, 0.0, 1.0);
  bar_->setSize(kBarWidth, barH);
  bar_->setY(p * (h - barH));
}

bool ScrollView::onWheel(const WheelEvent& e) {
  if (!touch_) setContentOffset(contentOffset() + e.dy);  // a finger holding the view wins
  return true;
}

void ScrollView::adoptTouch(const TouchEvent& e) {
  const Transform t = contentTransform();
  const Ms now = engine_.runtime().now();
  touch_ = e.id;
  dragging_ = true;
  updateRange();
  motion_.grab(now, t.unmapY(e.yStart));
  motion_.drag(now, t.unmapY(e.y));
  engine_.input().setFocus(this, e.id);
  applyOffset();
}

bool ScrollView::onTouch(const TouchEvent& e) {
  const Transform t = contentTransform();
  const double ly = t.unmapY(e.y), lyStart = t.unmapY(e.yStart);
  const Ms now = engine_.runtime().now();
  switch (e.phase) {
    case TouchPhase::Began:
      touch_ = e.id;
      dragging_ = false;
      updateRange();  // the content may have grown since the last touch
      motion_.grab(now, ly);
      engine_.input().setFocus(this, e.id);
      return true;
    case TouchPhase::Moved:
      if (touch_ != e.id) return true;
      if (!dragging_ && std::abs(ly - lyStart) > kDragSlop) dragging_ = true;
      if (dragging_) {
        motion_.drag(now, ly);
        applyOffset();
      }
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (touch_ != e.id) return true;
      touch_.reset();
      motion_.release(now, dragging_);
      dragging_ = false;
      applyOffset();
      return true;
  }
  return true;
}

}  // namespace engine
