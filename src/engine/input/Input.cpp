#include "engine/input/Input.h"

#include <cmath>

#include "engine/display/VisibleWalk.h"

namespace engine {

Input::Input(Display& display) : display_(display) {}

namespace {

// Hit testing on the visible walk, hidden objects that are hit testable included: the walk
// goes in paint order, groups first, so the hits read backwards are topmost first, each group
// after what was hit in it.
class HitWalk : public WalkVisitor {
 public:
  HitWalk(ImageStore& images, double x, double y) : images_(images), x_(x), y_(y) {}

  bool enter(const WalkStep& s) override {
    const DisplayObject& o = s.o();
    if (!s.cull.contains(x_, y_)) return false;
    if (o.mask() && !maskShows(images_, *o.mask(), s.toContent, x_, y_)) return false;
    if (o.kind() == ObjectKind::Group) {
      // Its place is kept, and it counts as hit when something in it is.
      groups_.push_back({entries_.size(), hits_});
      entries_.push_back({&o, false});
    } else if (s.bounds().contains(x_, y_)) {
      entries_.push_back({&o, true});
      ++hits_;
    }
    return true;
  }

  void leave(const WalkStep& s) override {
    if (s.o().kind() != ObjectKind::Group) return;
    const Open g = groups_.back();
    groups_.pop_back();
    if (hits_ > g.hitsBefore) {
      entries_[g.entry].hit = true;
      ++hits_;
    }
  }

  // Topmost first.
  [[nodiscard]] std::vector<DisplayObject*> hits() const {
    std::vector<DisplayObject*> out;
    out.reserve(hits_);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->hit) out.push_back(const_cast<DisplayObject*>(it->object));
    }
    return out;
  }

 private:
  struct Entry {
    const DisplayObject* object;
    bool hit;
  };
  struct Open {
    std::size_t entry;
    std::size_t hitsBefore;
  };
  ImageStore& images_;
  double x_, y_;
  std::vector<Entry> entries_;
  std::vector<Open> groups_;
  std::size_t hits_ = 0;
};

}  // namespace

std::vector<DisplayObject*> Input::hitList(double x, double y) const {
  HitWalk hit(display_.images(), x, y);
  WalkOptions options;  // no area: a finger reaches past the screen's edge as it always did
  options.hitTestable = true;
  walkVisible(*display_.stage(), options, hit);
  std::vector<DisplayObject*> out = hit.hits();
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
  if (phase == TouchPhase::Began && touchWatcher_) touchWatcher_();
  // A finger on a native view above the tree is the view's (a map pans under it).
  if (fingers_.count(id) == 0 && overTree_.touch && overTree_.touch(phase, x, y, id)) return;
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
  if (overTree_.wheel && overTree_.wheel(x, y, dy)) return true;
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

DisplayObject* Input::scrollerOf(const DisplayObject& o) const {
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
    if (p->hasWheelListeners()) return const_cast<DisplayObject*>(p);
    for (const WheelContent& w : wheelContent_) {
      const auto content = w.content.lock();
      const auto target = w.target.lock();
      if (content.get() == p && target && !target->removed()) {
        return const_cast<DisplayObject*>(target.get());
      }
    }
  }
  return nullptr;
}

bool Input::wheelOn(DisplayObject& scroller, double dy) {
  const Bounds b = scroller.contentBounds();
  return scroller.dispatchWheel(
      WheelEvent{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, dy, nullptr});
}

bool Input::keyScroll(double x, double y, double dy) {
  if (keyScroller_ && keyScroller_(dy)) return true;
  return wheel(x, y, dy);
}

}  // namespace engine
