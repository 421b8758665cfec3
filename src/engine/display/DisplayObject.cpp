#include "engine/display/DisplayObject.h"

#include "engine/display/Group.h"

namespace engine {

Bounds DisplayObject::localBounds() const {
  const double w = width(), h = height();
  return {-anchorX_ * w, -anchorY_ * h, (1 - anchorX_) * w, (1 - anchorY_) * h};
}

Transform DisplayObject::localTransform() const { return {xScale_, yScale_, x_, y_}; }

Transform DisplayObject::contentTransform() const {
  Transform t = localTransform();
  for (const Group* p = parent_; p != nullptr; p = p->parent()) t = p->localTransform().then(t);
  return t;
}

Bounds DisplayObject::contentBounds() const { return contentTransform().map(localBounds()); }

void DisplayObject::noteChange() const {
  const DisplayObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->onChange_) root->onChange_();
}

void DisplayObject::removeSelf() {
  ObjectPtr keep;  // keeps this object alive until the function returns
  if (parent_ != nullptr) keep = parent_->detach(this);
  markRemoved();
}

void DisplayObject::markRemoved() {
  // Iterative, so that a deep tree cannot exhaust the stack.
  std::vector<DisplayObject*> todo{this};
  while (!todo.empty()) {
    DisplayObject* o = todo.back();
    todo.pop_back();
    o->removed_ = true;
    o->touch_.clear();
    o->tap_.clear();
    o->wheel_.clear();
    if (o->kind_ == ObjectKind::Group) {
      for (const auto& c : static_cast<Group*>(o)->children_) todo.push_back(c.get());
    }
  }
}

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->isVisible_ || o->alpha_ <= 0) return false;
  }
  return true;
}

ListenerId DisplayObject::addTouchListener(TouchListener fn) {
  const ListenerId id = nextListener_++;
  touch_.emplace_back(id, std::move(fn));
  return id;
}

ListenerId DisplayObject::addTapListener(TapListener fn) {
  const ListenerId id = nextListener_++;
  tap_.emplace_back(id, std::move(fn));
  return id;
}

ListenerId DisplayObject::addWheelListener(WheelListener fn) {
  const ListenerId id = nextListener_++;
  wheel_.emplace_back(id, std::move(fn));
  return id;
}

void DisplayObject::removeListener(ListenerId id) {
  std::erase_if(touch_, [id](const auto& p) { return p.first == id; });
  std::erase_if(tap_, [id](const auto& p) { return p.first == id; });
  std::erase_if(wheel_, [id](const auto& p) { return p.first == id; });
}

bool DisplayObject::dispatchTouch(TouchEvent e) {
  e.target = this;
  const auto keep = shared_from_this();
  auto listeners = touch_;  // a listener may remove itself or the object
  for (auto& [id, fn] : listeners) {
    if (removed_) return true;
    if (fn && fn(e)) return true;
  }
  return false;
}

bool DisplayObject::dispatchTap(TapEvent e) {
  e.target = this;
  const auto keep = shared_from_this();
  auto listeners = tap_;
  for (auto& [id, fn] : listeners) {
    if (removed_) return true;
    if (fn && fn(e)) return true;
  }
  return false;
}

bool DisplayObject::dispatchWheel(WheelEvent e) {
  e.target = this;
  const auto keep = shared_from_this();
  auto listeners = wheel_;
  for (auto& [id, fn] : listeners) {
    if (removed_) return true;
    if (fn && fn(e)) return true;
  }
  return false;
}

}  // namespace engine
