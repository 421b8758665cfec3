#include "engine/input/Input.h"

#include <cmath>

namespace engine {

Input::Input(Display& display) : display_(display) {}

bool Input::insideMask(const DisplayObject& o, const Transform& t, double x, double y) const {
  const Mask& m = *o.mask;
  double w = 0, h = 0;
  if (!display_.images().pointSize(m.file, &w, &h) || w <= 0 || h <= 0) return false;
  const double lx = t.unmapX(x), ly = t.unmapY(y);
  const double u = (lx - m.x) / (w * m.xScale) + 0.5;
  const double v = (ly - m.y) / (h * m.yScale) + 0.5;
  return display_.images().luminance(m.file, u, v) > 0.5;
}

void Input::collect(DisplayObject& o, const Transform& parent, double x, double y,
                    std::vector<DisplayObject*>& out, bool& hitAny) const {
  const bool shown = o.isVisible && o.alpha > 0;
  if (!shown && !o.isHitTestable) return;
  const Transform t = parent.then(o.localTransform());
  if (o.clip && !t.map(*o.clip).contains(x, y)) return;
  if (o.mask && !insideMask(o, t, x, y)) return;
  if (o.kind() == ObjectKind::Group) {
    bool childHit = false;
    const auto children = static_cast<Group&>(o).children();  // copy: listeners may edit
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      collect(**it, t, x, y, out, childHit);
    }
    if (childHit) {
      out.push_back(&o);
      hitAny = true;
    }
    return;
  }
  if (t.map(o.localBounds()).contains(x, y)) {
    out.push_back(&o);
    hitAny = true;
  }
}

std::vector<DisplayObject*> Input::hitList(double x, double y) const {
  std::vector<DisplayObject*> out;
  bool any = false;
  collect(*display_.stage(), Transform{}, x, y, out, any);
  if (!out.empty() && out.back() == display_.stage().get()) out.pop_back();
  return out;
}

void Input::setFocus(DisplayObject* obj, std::uint64_t id) {
  Finger& f = fingers_[id];
  if (obj == nullptr) {
    f.focus.reset();
    f.focused = false;
    return;
  }
  f.focus = obj->weak_from_this();
  f.focused = true;
}

void Input::setTapSlop(double slop, std::uint64_t id) {
  if (auto it = fingers_.find(id); it != fingers_.end()) it->second.tapSlop = slop;
}

void Input::touch(TouchPhase phase, double x, double y, std::uint64_t id) {
  if (!multitouch_ && !fingers_.empty() && fingers_.count(id) == 0) return;
  current_ = id;
  if (phase == TouchPhase::Began) {
    fingers_[id] = Finger{};
    fingers_[id].xStart = x;
    fingers_[id].yStart = y;
  }
  Finger& f = fingers_[id];
  if (std::hypot(x - f.xStart, y - f.yStart) > f.tapSlop) f.wandered = true;
  TouchEvent e{phase, x, y, f.xStart, f.yStart, id, nullptr};
  const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

  if (f.focused) {
    if (auto target = f.focus.lock(); target && !target->removed()) target->dispatchTouch(e);
  } else {
    // Hold every candidate alive: a listener may remove objects beneath it.
    std::vector<ObjectPtr> hits;
    for (DisplayObject* o : hitList(x, y)) hits.push_back(o->shared_from_this());
    for (const auto& o : hits) {
      if (o->removed() || !o->hasTouchListeners()) continue;
      if (o->dispatchTouch(e)) break;
      if (fingers_[id].focused) break;  // the listener took the touch for itself
    }
  }

  if (phase == TouchPhase::Ended) {
    const bool tap = !fingers_[id].wandered;
    fingers_.erase(id);
    if (tap) {
      std::vector<ObjectPtr> hits;
      for (DisplayObject* o : hitList(x, y)) hits.push_back(o->shared_from_this());
      for (const auto& o : hits) {
        if (o->removed() || !o->hasTapListeners()) continue;
        if (o->dispatchTap(TapEvent{x, y, 1, nullptr})) break;
      }
    }
  } else if (ending) {
    fingers_.erase(id);
  }
}

void Input::setWheelContent(const DisplayObject* wheelTarget,
                            std::weak_ptr<DisplayObject> content) {
  if (wheelTarget == nullptr) return;
  // Entries of this target, and of targets or contents gone, go.
  std::erase_if(wheelContent_, [wheelTarget](const WheelContent& w) {
    const auto target = w.target.lock();
    return !target || target.get() == wheelTarget || w.content.expired();
  });
  if (!content.expired()) wheelContent_.push_back({wheelTarget->weak_from_this(), std::move(content)});
}

bool Input::within(const DisplayObject& o, const DisplayObject* ancestor) {
  if (ancestor == nullptr) return false;
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
    if (p == ancestor) return true;
  }
  return false;
}

bool Input::partOfWheelTarget(const DisplayObject& o, const DisplayObject& target) const {
  if (within(o, &target)) return true;
  for (const WheelContent& w : wheelContent_) {
    if (w.target.lock().get() != &target) continue;
    const auto content = w.content.lock();
    return content && within(o, content.get());
  }
  return false;
}

bool Input::wheel(double x, double y, double dy) {
  std::vector<ObjectPtr> hits;
  for (DisplayObject* o : hitList(x, y)) hits.push_back(o->shared_from_this());
  // Objects above the current one that take touches: the hit list runs from the top down, and a
  // group comes after its children, so each is either inside a later wheel listener or over it.
  std::vector<const DisplayObject*> touchTakers;
  for (const auto& o : hits) {
    if (o->removed()) continue;
    if (o->hasWheelListeners()) {
      for (const DisplayObject* taker : touchTakers) {
        if (!partOfWheelTarget(*taker, *o)) return false;  // covered: nothing scrolls
      }
      if (o->dispatchWheel(WheelEvent{x, y, dy, nullptr})) return true;
    }
    if (o->hasTouchListeners()) touchTakers.push_back(o.get());
  }
  return false;
}

}  // namespace engine
