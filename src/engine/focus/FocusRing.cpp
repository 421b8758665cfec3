#include "engine/focus/FocusRing.h"

#include <algorithm>
#include <string>

#include "engine/core/Keys.h"

namespace engine {

namespace {

// What the ring may rest on: what a widget marked, and what hears taps but not touches (a row
// that acts on a tap; what hears both is a cover that swallows them).
bool canFocus(const DisplayObject& o) {
  return o.focusable() || (o.hasTapListeners() && !o.hasTouchListeners());
}

const Color kRingColor = Color::rgb255(30, 120, 255);

// Whether `a` is `b` or holds it.
bool holds(const DisplayObject& a, const DisplayObject& b) {
  for (const DisplayObject* p = &b; p != nullptr; p = p->parent()) {
    if (p == &a) return true;
  }
  return false;
}

}  // namespace

FocusRing::FocusRing(Engine& engine) : engine_(engine) {
  keys_ = engine_.runtime().addSystemListener([this](const std::string& event) {
    const std::string prefix = keyEvent("");
    if (event.rfind(prefix, 0) == 0) key(event.substr(prefix.size()));
  });
  frames_ = engine_.runtime().addFrameListener([this](Ms) { follow(); });
  engine_.input().setTouchWatcher([this] {
    if (!acting_) hide();
  });
}

FocusRing::~FocusRing() {
  engine_.input().setTouchWatcher({});
  engine_.runtime().removeFrameListener(frames_);
  engine_.runtime().removeSystemListener(keys_);
  hide();
}

void FocusRing::key(const std::string& name) {
  if (name == "Tab") move(1);
  if (name == "Shift+Tab") move(-1);
  if (name == "Enter") act();
}

bool FocusRing::reachable(const Found& f) const {
  // What a finger at the tap point would press first: the target, something in it or what
  // holds it (a table for its row). A cover that swallows touches and taps (a popup's
  // backdrop, a scene's shield) stands between, and the control beneath it cannot be pressed;
  // an area that only follows touches (a scroller's) lets the look go on down.
  for (DisplayObject* o : engine_.input().hitList(f.tapX(), f.tapY())) {
    if (!o->hasTouchListeners() && !o->hasTapListeners()) continue;
    if (holds(*o, *f.object) || holds(*f.object, *o)) return true;
    if (o->hasTouchListeners() && o->hasTapListeners()) return false;
  }
  return false;
}

std::vector<Found> FocusRing::targets() const {
  const Finder finder(engine_.display());
  std::vector<Found> all = finder.objects([](const DisplayObject& o) { return canFocus(o); });
  std::erase_if(all, [this](const Found& f) { return !reachable(f); });
  return all;
}

std::optional<Found> FocusRing::findFocused() const {
  const auto target = target_.lock();
  if (!target || target->removed()) return std::nullopt;
  const Finder finder(engine_.display());
  const auto found = finder.objects([&](const DisplayObject& o) { return &o == target.get(); });
  if (found.empty() || !reachable(found.front())) return std::nullopt;
  return found.front();
}

const DisplayObject* FocusRing::focused() const {
  const auto target = target_.lock();
  return ring_ && target && !target->removed() ? target.get() : nullptr;
}

void FocusRing::move(int step) {
  const std::vector<Found> all = targets();
  if (all.empty()) {
    hide();
    return;
  }
  const auto target = target_.lock();
  const auto at = std::find_if(all.begin(), all.end(),
                               [&](const Found& f) { return ring_ && f.object == target.get(); });
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  std::ptrdiff_t next = step > 0 ? 0 : n - 1;  // from nothing: the first, or the last
  if (at != all.end()) next = ((at - all.begin()) + step % n + n) % n;
  target_ = all[static_cast<std::size_t>(next)].object->shared_from_this();
  if (!ring_) {
    ring_ = engine_.display().newRect(nullptr, 0, 0, Color{0, 0, 0, 0});
    ring_->name = "focus ring";
    ring_->setAnchor(0, 0);
    ring_->setStroke(kRingColor);
    ring_->setStrokeWidth(kWidth);
  }
  follow();
}

bool FocusRing::act() {
  const std::optional<Found> f = findFocused();
  if (!f) return false;
  // A press and a release where a finger would make them.
  acting_ = true;
  engine_.input().touch(TouchPhase::Began, f->tapX(), f->tapY());
  engine_.input().touch(TouchPhase::Ended, f->tapX(), f->tapY());
  acting_ = false;
  engine_.runtime().noteChange();
  return true;
}

void FocusRing::hide() {
  if (ring_) {
    ring_->removeSelf();
    ring_.reset();
    engine_.runtime().noteChange();
  }
  target_.reset();
}

void FocusRing::follow() {
  if (!ring_) return;
  const std::optional<Found> f = findFocused();
  if (!f) {
    hide();
    return;
  }
  // Inside the seen part, so that a row as wide as the screen shows all four sides.
  const Bounds& b = f->seen;
  const double in = kWidth / 2;
  ring_->setPosition(b.xMin + in, b.yMin + in);
  ring_->setSize(std::max(0.0, b.xMax - b.xMin - kWidth), std::max(0.0, b.yMax - b.yMin - kWidth));
  // Whatever was put on the stage since stays beneath the ring.
  const auto& stage = engine_.display().stage();
  const std::size_t n = stage->numChildren();
  if (ring_->parent() != stage.get() || n == 0 || stage->child(n - 1) != ring_) stage->toFront(ring_);
}

}  // namespace engine
