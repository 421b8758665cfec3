#include "engine/widgets/ScrollIndicator.h"

#include <algorithm>

namespace engine {

ScrollIndicator::ScrollIndicator(Engine& engine, Group& frame, double width, double height)
    : engine_(engine), height_(height) {
  bar_ = engine_.display().newRect(&frame, kWidth, kMinLength, Color{0, 0, 0, 0.5});
  bar_->setAnchorX(0);
  bar_->setAnchorY(0);
  bar_->setCornerRadius(kWidth / 2);
  bar_->setX(width - kWidth - 2);
  bar_->setVisible(false);
  bar_->name = "scrollIndicator";
}

ScrollIndicator::~ScrollIndicator() { engine_.runtime().cancelTimer(hide_); }

bool ScrollIndicator::place(double offset, double total) {
  if (total <= height_) {
    engine_.runtime().cancelTimer(hide_);
    hide_ = 0;
    bar_->setVisible(false);
    return false;
  }
  const double length = std::max(kMinLength, height_ * height_ / total);
  const double p = std::clamp(-offset / (total - height_), 0.0, 1.0);
  bar_->setSize(kWidth, length);
  bar_->setY(p * (height_ - length));
  bar_->setVisible(true);
  engine_.runtime().noteChange();
  return true;
}

void ScrollIndicator::hideAfter(Ms delay) {
  engine_.runtime().cancelTimer(hide_);
  hide_ = engine_.runtime().setTimeout(delay, [this] {
    hide_ = 0;
    bar_->setVisible(false);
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
  if (!bar_->isVisible()) return;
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
  bar_->setVisible(false);
}

void ScrollIndicator::nudge(double offset, double total) {
  if (place(offset, total) && !moving_) hideAfter(kLinger);
}

}  // namespace engine
