#include "engine/focus/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Keys.h"
#include "engine/focus/FocusOrder.h"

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

// The height a scroller shows its content in, in content points: its clip's, else its own.
double viewHeight(const DisplayObject& view) {
  if (view.clip()) return view.contentTransform().map(*view.clip()).height();
  return view.contentBounds().height();
}

// Where the content of the scroller that holds `o` stands: `o`'s top while it is in the tree.
std::optional<double> topOf(const DisplayObject& o) {
  if (o.removed()) return std::nullopt;
  return o.contentBounds().yMin;
}

}  // namespace

FocusRing::FocusRing(Engine& engine) : engine_(engine) {
  keys_ = engine_.runtime().addSystemListener([this](const std::string& event) {
    const std::string prefix = keyEvent("");
    if (event.rfind(prefix, 0) == 0) key(event.substr(prefix.size()));
  });
  frames_ = engine_.runtime().addFrameListener([this](Ms) { follow(); });
  engine_.input().setKeyScroller([this](double dy) { return scrollKey(dy); });
  engine_.input().setTouchWatcher([this] {
    if (!acting_) hide();
  });
}

FocusRing::~FocusRing() {
  engine_.input().setKeyScroller({});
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
  return inFocusOrder(std::move(all));
}

bool FocusRing::inScroller(const DisplayObject& view, const DisplayObject& o) const {
  const Input& input = engine_.input();
  for (const DisplayObject* s = input.scrollerOf(o); s != nullptr;
       s = s->parent() ? input.scrollerOf(*s->parent()) : nullptr) {
    if (s == &view) return true;
  }
  return false;
}

std::vector<Found> FocusRing::targetsIn(const DisplayObject& view) const {
  std::vector<Found> all = targets();
  std::erase_if(all, [&](const Found& f) { return !inScroller(view, *f.object); });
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
  keptScroller_.reset();
  std::vector<Found> all = targets();
  if (all.empty()) {
    hide();
    return;
  }
  const auto target = target_.lock();
  const auto at = std::find_if(all.begin(), all.end(),
                               [&](const Found& f) { return ring_ && f.object == target.get(); });
  const auto n = static_cast<std::ptrdiff_t>(all.size());
  std::ptrdiff_t next = step > 0 ? 0 : n - 1;  // from nothing: the first, or the last
  if (at != all.end()) {
    const std::ptrdiff_t from = at - all.begin();
    next = (from + step % n + n) % n;
    // Leaving the scroller the focus is in (or wrapping round within it) while it holds more
    // beyond what is in sight: the next of those comes first.
    DisplayObject* view = engine_.input().scrollerOf(*target);
    const bool wraps = step > 0 ? next <= from : next >= from;
    if (view != nullptr &&
        (wraps || !inScroller(*view, *all[static_cast<std::size_t>(next)].object))) {
      if (const std::optional<Found> more = bringOn(*view, *target, step)) {
        focusOn(*more);
        return;
      }
    }
    // Round from the last control to the first (or back): one in a scroller is the first of
    // all it holds (or the last), so the scroller goes to that end.
    if (wraps) {
      const DisplayObject& landing = *all[static_cast<std::size_t>(next)].object;
      if (DisplayObject* into = engine_.input().scrollerOf(landing)) {
        constexpr double kFar = 100000;  // beyond any end: the scroller stops there
        Input::wheelOn(*into, step > 0 ? kFar : -kFar);
        all = targets();
        if (all.empty()) {
          hide();
          return;
        }
        next = step > 0 ? 0 : static_cast<std::ptrdiff_t>(all.size()) - 1;
      }
    }
  }
  focusOn(all[static_cast<std::size_t>(next)]);
}

void FocusRing::focusOn(const Found& f, bool reveal) {
  target_ = f.object->shared_from_this();
  if (!ring_) {
    ring_ = engine_.display().newRect(nullptr, 0, 0, Color{0, 0, 0, 0});
    ring_->name = "focus ring";
    ring_->setAnchor(0, 0);
    ring_->setStroke(kRingColor);
  }
  // Whole in sight: a part cut off by the scroller's edge or by what is drawn over it (a header,
  // a tab bar) scrolls in; one taller than what is seen shows its top.
  DisplayObject* view = reveal ? engine_.input().scrollerOf(*f.object) : nullptr;
  if (view != nullptr) {
    const Finder finder(engine_.display(), &engine_.native());
    if (const std::optional<Bounds> run = finder.shownRun(*f.object)) {
      constexpr double kSlack = 0.5;
      const double above = run->yMin - f.bounds.yMin, below = f.bounds.yMax - run->yMax;
      double dy = 0;
      if (above > kSlack) {
        dy = above;
      } else if (below > kSlack && f.bounds.height() <= viewHeight(*view)) {
        dy = -below;
      }
      if (dy != 0) Input::wheelOn(*view, dy);
    }
  }
  engine_.runtime().noteChange();
  follow();
}

std::optional<Found> FocusRing::bringOn(DisplayObject& view, const DisplayObject& from, int step) {
  const double stride = std::max(10.0, viewHeight(view) / 2) * (step > 0 ? -1 : 1);
  const std::shared_ptr<const DisplayObject> probe = from.shared_from_this();
  double moved = 0;
  // A bound on the strides for a scroller whose end never comes (a million points of content).
  constexpr int kMostStrides = 2000;
  for (int i = 0; i < kMostStrides; ++i) {
    const std::optional<double> before = topOf(*probe);
    Input::wheelOn(view, stride);
    const std::optional<double> after = topOf(*probe);
    if (!before || !after || std::abs(*after - *before) < 0.01) break;  // at its end
    moved += *after - *before;
    const std::vector<Found> in = targetsIn(view);
    const auto at = std::find_if(in.begin(), in.end(),
                                 [&](const Found& f) { return f.object == probe.get(); });
    if (at == in.end()) {
      // `from` went out of sight: what came in is all beyond it.
      if (!in.empty()) return step > 0 ? in.front() : in.back();
    } else if (step > 0 && at + 1 != in.end()) {
      return *(at + 1);
    } else if (step < 0 && at != in.begin()) {
      return *(at - 1);
    }
  }
  if (moved != 0 && !probe->removed()) Input::wheelOn(view, -moved);
  return std::nullopt;
}

bool FocusRing::scrollKey(double dy) {
  const std::optional<Found> focused = ring_ ? findFocused() : std::nullopt;
  std::shared_ptr<DisplayObject> view;
  if (focused) {
    if (DisplayObject* v = engine_.input().scrollerOf(*focused->object)) {
      view = v->shared_from_this();
    }
  } else {
    view = keptScroller_.lock();
  }
  if (!view || view->removed() || !view->effectivelyVisible()) return false;
  Input::wheelOn(*view, dy);
  if (!focused || findFocused()) return true;
  // The control went out of sight: the ring goes to the nearest in sight in the same scroller.
  const double was = focused->centreY();
  std::optional<Found> nearest;
  for (const Found& f : targetsIn(*view)) {
    if (!nearest || std::abs(f.centreY() - was) < std::abs(nearest->centreY() - was)) nearest = f;
  }
  if (nearest) {
    // As it stands: scrolling it whole into sight would undo part of the key's own scroll.
    focusOn(*nearest, false);
  } else {
    drop(true);
    keptScroller_ = view;
  }
  return true;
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

void FocusRing::hide() { drop(false); }

void FocusRing::drop(bool keepScroller) {
  if (ring_) {
    ring_->removeSelf();
    ring_.reset();
    engine_.runtime().noteChange();
  }
  target_.reset();
  if (!keepScroller) keptScroller_.reset();
}

double FocusRing::widthFor(const Bounds& seen) {
  const double side = std::min(seen.xMax - seen.xMin, seen.yMax - seen.yMin);
  return std::clamp(side * kMostOfSide, 0.0, kWidth);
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
  const double width = widthFor(b);
  ring_->setStrokeWidth(width);
  ring_->setPosition(b.xMin + width / 2, b.yMin + width / 2);
  ring_->setSize(std::max(0.0, b.xMax - b.xMin - width), std::max(0.0, b.yMax - b.yMin - width));
  // Whatever was put on the stage since stays beneath the ring.
  const auto& stage = engine_.display().stage();
  const std::size_t n = stage->numChildren();
  if (ring_->parent() != stage.get() || n == 0 || stage->child(n - 1) != ring_) stage->toFront(ring_);
}

}  // namespace engine
