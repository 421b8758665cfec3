#include "engine/widgets/Press.h"

#include <cmath>

#include "engine/display/Group.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

Press::Press(Engine& engine, DisplayObject& target, PressOptions options)
    : engine_(engine), target_(target), options_(std::move(options)) {
  target_.setFocusable(true);
}

void Press::show(bool pressed) {
  shown_ = pressed;
  if (options_.look) options_.look(pressed);
  engine_.runtime().noteChange();
}

bool Press::inside(double x, double y) const {
  if (options_.contains) return options_.contains(x, y);
  const DisplayObject& area = options_.area != nullptr ? *options_.area : target_;
  return area.contentBounds().contains(x, y);
}

bool Press::handOverDrag(const TouchEvent& e) {
  for (Group* g = target_.parent(); g != nullptr; g = g->parent()) {
    auto* scroll = dynamic_cast<ScrollView*>(g);
    if (scroll == nullptr) continue;
    const Transform t = scroll->contentTransform();
    if (std::abs(t.unmapY(e.y) - t.unmapY(e.yStart)) <= ScrollView::kDragSlop) return false;
    touch_.reset();
    show(false);
    scroll->adoptTouch(e);
    return true;
  }
  return false;
}

bool Press::handle(const TouchEvent& e) {
  if (options_.ignores && options_.ignores()) {
    // A press held when the control began to ignore lets go without acting, so that it does
    // not hold the control (and its pressed look) for good.
    if (touch_ == e.id) {
      touch_.reset();
      engine_.input().setFocus(nullptr, e.id);
      show(false);
    }
    return true;
  }
  switch (e.phase) {
    case TouchPhase::Began:
      if (touch_) return true;  // another finger holds the press
      touch_ = e.id;
      engine_.input().setFocus(&target_, e.id);
      show(true);
      if (options_.onBegin) options_.onBegin();
      return true;
    case TouchPhase::Moved:
      if (touch_ != e.id) return true;
      if (handOverDrag(e)) return true;
      show(inside(e.x, e.y));
      return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (touch_ != e.id) return true;
      touch_.reset();
      engine_.input().setFocus(nullptr, e.id);
      show(false);
      // Last: the action may remove the target and with it this press.
      if (e.phase == TouchPhase::Ended && inside(e.x, e.y) && options_.onAct) options_.onAct();
      return true;
    }
  }
  return true;
}

void addPress(Engine& engine, DisplayObject& target, PressOptions options) {
  auto press = std::make_shared<Press>(engine, target, std::move(options));
  target.addTouchListener([press](const TouchEvent& e) {
    const std::shared_ptr<Press> keep = press;  // the action may remove the listener
    return keep->handle(e);
  });
}

}  // namespace engine
