#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/ScrollFrame.h"

namespace engine {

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
  auto frame = setUpScrollFrame(*this, engine_, options_, "scrollView", "scrollContent");
  background_ = frame.background;
  content_ = frame.content;
  if (!options_.hideScrollBar) {
    indicator_ =
        std::make_unique<ScrollIndicator>(engine_, *this, options_.width, options_.height);
  }
  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
  addWheelListener([this](const WheelEvent& e) { return onWheel(e); });
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(shared_from_this());
  frame_ = engine_.runtime().addFrameListener([weak](Ms t) {
    auto self = weak.lock();
    if (!self || self->removed()) return;
    if (!self->sawFirstFrame_) {
      // The content is put in after the view is made: by the first frame the page is there.
      self->sawFirstFrame_ = true;
      self->updateRange();
    }
    if (self->motion_.step(t)) self->applyOffset();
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
  // A page taller than the view says so once, when it first is.
  if (indicator_) {
    indicator_->flashOnce(motion_.offset(), scrollHeight());
    indicator_->update(motion_.offset(), scrollHeight(), dragging_ || motion_.animating());
  }
}

void ScrollView::setContentOffset(double offset) {
  updateRange();
  motion_.setOffset(offset);
  applyOffset();
}

void ScrollView::applyOffset() {
  content_->setY(motion_.offset());
  engine_.runtime().noteChange();
  if (indicator_) {
    indicator_->update(motion_.offset(), scrollHeight(), dragging_ || motion_.animating());
  }
}

bool ScrollView::onWheel(const WheelEvent& e) {
  if (touch_) return true;  // a finger holding the view wins
  setContentOffset(contentOffset() + e.dy);
  if (indicator_) indicator_->nudge(motion_.offset(), scrollHeight());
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
