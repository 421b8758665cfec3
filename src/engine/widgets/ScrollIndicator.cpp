#include "engine/widgets/ScrollIndicator.h"

#include <algorithm>

namespace engine {

ScrollIndicator::ScrollIndicator(Engine& engine, Group& frame, double width, double height)
    : engine_(engine), height_(height) {
  bar_ = engine_.display().newRect(&frame, kWidth, kMinLength, Color{0, 0, 0, 0.5});
  bar_->anchorX = bar_->anchorY = 0;
  bar_->cornerRadius = kWidth / 2;
  bar_->x = width - kWidth - 2;
  bar_->isVisible = false;
  bar_->name = "scrollIndicator";
}

ScrollIndicator::~ScrollIndicator() { engine_.runtime().cancelTimer(hide_); }

bool ScrollIndicator::place(double offset, double total) {
  if (total <= height_) {
    engine_.runtime().cancelTimer(hide_);
    hide_ = 0;
    bar_->isVisible = false;
    return false;
  }
  const double length = std::max(kMinLength, height_ * height_ / total);
  const double p = std::clamp(-offset / (total - height_), 0.0, 1.0);
  bar_->setSize(kWidth, length);
  bar_->y = p * (height_ - length);
  bar_->isVisible = true;
  engine_.runtime().noteChange();
  return true;
}

void ScrollIndicator::hideAfter(Ms delay) {
  engine_.runtime().cancelTimer(hide_);
  hide_ = engine_.runtime().setTimeout(delay, [this] {
    hide_ = 0;
    bar_->isVisible = false;
    engine_.runtime().noteChange();
  });
}

void ScrollIndicator::update(double offset, double total, bool moving) {
  const bool wasMoving = moving_;
  moving_ = moving;
  if (moving) {
    engine_.runtime().cancelTimer(hide_);
    hide_ = 0;
    place(offset, total);
    return;
  }
  if (!bar_->isVisible) return;
  if (place(offset, total) && wasMoving) hideAfter(kLinger);
}

void ScrollIndicator::flashOnce(double offset, double total) {
  if (flashed_ || total <= height_) return;
  flashed_ = true;
  if (place(offset, total) && !moving_) hideAfter(kFlash);
}

void ScrollIndicator::reset() {
  engine_.runtime().cancelTimer(hide_);
  hide_ = 0;
  flashed_ = moving_ = false;
  bar_->isVisible = false;
}

void ScrollIndicator::nudge(double offset, double total) {
  if (place(offset, total) && !moving_) hideAfter(kLinger);
}

}  // namespace engine
