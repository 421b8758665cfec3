#include "engine/automation/Finder.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/VisibleWalk.h"

namespace engine {

namespace {

// An object the visible walk reached, with what the finder's rules need of it.
struct Seen {
  const DisplayObject* object = nullptr;
  Bounds bounds;  // content points
  Bounds cull;    // the screen and every clip over it
  // The masks over it and its own, with the transforms of their objects.
  std::vector<std::pair<const Mask*, Transform>> masks;
  bool mayHide = false;
};

// Whether `o` may hide what lies under it: a rectangle of an opaque colour or an image, with
// every ancestor fully opaque.
bool mayHide(const DisplayObject& o, const Bounds& bounds, double opacity) {
  if (o.kind() != ObjectKind::Rect && o.kind() != ObjectKind::Image) return false;
  if (bounds.empty() || opacity < 1) return false;
  if (o.kind() == ObjectKind::Rect) {
    const auto& r = static_cast<const Rect&>(o);
    if (r.fill().a < 1 || (r.gradientBottom() && r.gradientBottom()->a < 1)) return false;
  }
  return true;
}

// Records the objects `wanted` picks out of the visible walk of the screen, in paint order.
class FinderWalk : public WalkVisitor {
 public:
  explicit FinderWalk(const std::function<bool(const WalkStep&)>& wanted) : wanted_(wanted) {}

  bool enter(const WalkStep& s) override {
    if (!wanted_(s)) return false;
    if (s.o().mask()) masks_.emplace_back(&*s.o().mask(), s.toContent);
    const Bounds b = s.bounds();
    seen.push_back({s.object, b, s.cull, masks_, mayHide(s.o(), b, s.opacity)});
    return true;
  }
  void leave(const WalkStep& s) override {
    if (s.o().mask()) masks_.pop_back();
  }

  std::vector<Seen> seen;

 private:
  const std::function<bool(const WalkStep&)>& wanted_;
  std::vector<std::pair<const Mask*, Transform>> masks_;
};

// Whether (x, y) lies inside every clip and mask over `s`.
bool reaches(ImageStore& images, const Seen& s, double x, double y) {
  if (!s.cull.contains(x, y)) return false;
  for (const auto& [mask, t] : s.masks) {
    if (!maskShows(images, *mask, t, x, y)) return false;
  }
  return true;
}

// The part of `s` on the screen and inside every clip above it when its middle lies inside
// every mask: a long text scrolled partly out of its view is shown by the part that is in it.
std::optional<Bounds> shownPart(ImageStore& images, const Seen& s) {
  if (s.bounds.empty()) return std::nullopt;
  const Bounds part = s.bounds.intersected(s.cull);
  if (part.empty() || !reaches(images, s, (part.xMin + part.xMax) / 2, (part.yMin + part.yMax) / 2))
    return std::nullopt;
  return part;
}

// Whether `h`, one that may hide, paints the point opaque (inside its rounded corners, on an
// opaque pixel of an image, within its clips and masks).
bool hidesPoint(ImageStore& images, const Seen& h, double x, double y) {
  const Bounds& b = h.bounds;
  if (!b.contains(x, y)) return false;
  const DisplayObject& o = *h.object;
  if (o.kind() == ObjectKind::Rect) {
    // Rounded corners leave the cross between them covered.
    const auto& r = static_cast<const Rect&>(o);
    const double inset = r.cornerRadius() * b.width() / std::max(r.width(), 1e-9);
    const bool inX = x > b.xMin + inset && x < b.xMax - inset;
    const bool inY = y > b.yMin + inset && y < b.yMax - inset;
    if (!inX && !inY) return false;
  } else {
    // An image hides what lies under its opaque pixels (a panel's box, a row's ground).
    const auto& image = static_cast<const Image&>(o);
    const double u = (x - b.xMin) / b.width(), v = (y - b.yMin) / b.height();
    if (!images.opaqueAt(image.file(), o.xScale() < 0 ? 1 - u : u, o.yScale() < 0 ? 1 - v : v)) {
      return false;
    }
  }
  return reaches(images, h, x, y);
}

// Whether `o` lies inside `group` (a leaf contains nothing).
bool inside(const DisplayObject& o, const DisplayObject& group) {
  for (const DisplayObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p == &group) return true;
  }
  return false;
}

}  // namespace

Bounds Finder::screen() const {
  const auto& m = display_.metrics();
  return {m.screenOriginX(), m.screenOriginY(), m.screenOriginX() + m.actualContentWidth(),
          m.screenOriginY() + m.actualContentHeight()};
}

bool Finder::isShown(const DisplayObject& o) const {
  // The walk down the chain from the stage to `o` alone.
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) chain.push_back(p);
  if (chain.back() != display_.stage().get()) return false;  // not on the stage
  const std::function<bool(const WalkStep&)> onChain = [&chain](const WalkStep& s) {
    return std::find(chain.begin(), chain.end(), s.object) != chain.end();
  };
  FinderWalk walk(onChain);
  WalkOptions options;
  options.area = screen();
  walkVisible(*display_.stage(), options, walk);
  const auto it = std::find_if(walk.seen.begin(), walk.seen.end(),
                               [&o](const Seen& s) { return s.object == &o; });
  return it != walk.seen.end() && shownPart(display_.images(), *it).has_value();
}

std::vector<Found> Finder::collect(const std::function<bool(const DisplayObject&)>& match) const {
  // What an opaque rectangle or image painted later lies over is not seen (a month view over
  // its list): the matches and the objects that may hide anything, in paint order, found once.
  const std::function<bool(const WalkStep&)> all = [](const WalkStep&) { return true; };
  FinderWalk walk(all);
  WalkOptions options;
  options.area = screen();
  walkVisible(*display_.stage(), options, walk);
  ImageStore& images = display_.images();
  std::vector<std::size_t> covers;
  for (std::size_t j = 0; j < walk.seen.size(); ++j) {
    if (walk.seen[j].mayHide) covers.push_back(j);
  }
  std::vector<Found> out;
  for (std::size_t i = 0; i < walk.seen.size(); ++i) {
    const Seen& s = walk.seen[i];
    if (!match(*s.object)) continue;
    const std::optional<Bounds> part = shownPart(images, s);
    if (!part) continue;
    const double cx = (part->xMin + part->xMax) / 2, cy = (part->yMin + part->yMax) / 2;
    bool hidden = underNativeView(cx, cy);
    for (auto j = std::upper_bound(covers.begin(), covers.end(), i); j != covers.end() && !hidden;
         ++j) {
      hidden = !inside(*walk.seen[*j].object, *s.object) && hidesPoint(images, walk.seen[*j], cx, cy);
    }
    if (!hidden) out.push_back(Found{s.object, s.bounds, *part});
  }
  // Reading order; tops within half a point of each other count as one line.
  std::stable_sort(out.begin(), out.end(), [](const Found& a, const Found& b) {
    const double ya = std::round(a.bounds.yMin * 2), yb = std::round(b.bounds.yMin * 2);
    if (ya != yb) return ya < yb;
    return a.bounds.xMin < b.bounds.xMin;
  });
  return out;
}

std::optional<Bounds> Finder::shownRun(const DisplayObject& target) const {
  const std::function<bool(const WalkStep&)> all = [](const WalkStep&) { return true; };
  FinderWalk walk(all);
  WalkOptions options;
  options.area = screen();
  walkVisible(*display_.stage(), options, walk);
  ImageStore& images = display_.images();
  const auto at = std::find_if(walk.seen.begin(), walk.seen.end(),
                               [&target](const Seen& s) { return s.object == &target; });
  if (at == walk.seen.end()) return std::nullopt;
  const std::optional<Bounds> part = shownPart(images, *at);
  if (!part) return std::nullopt;
  const double cx = (part->xMin + part->xMax) / 2, cy = (part->yMin + part->yMax) / 2;
  Bounds run{part->xMin, part->yMin, part->xMax, part->yMax};
  // Each cover drawn later narrows the run to the side of it that holds the middle.
  const auto narrow = [&](double top, double bottom) {
    if (top <= cy && bottom >= cy) run.yMin = run.yMax = cy;  // the middle itself is covered
    else if (bottom < cy) run.yMin = std::max(run.yMin, bottom);
    else run.yMax = std::min(run.yMax, top);
  };
  for (auto j = at + 1; j != walk.seen.end(); ++j) {
    if (!j->mayHide || inside(*j->object, target)) continue;
    const Bounds over = j->bounds.intersected(j->cull).intersected(*part);
    if (over.empty() || cx < over.xMin || cx > over.xMax) continue;
    if (!hidesPoint(images, *j, cx, (over.yMin + over.yMax) / 2)) continue;
    narrow(over.yMin, over.yMax);
  }
  if (native_ != nullptr) {
    for (const NativeView& v : native_->views()) {
      if (v.alpha >= 1 && cx >= v.bounds.xMin && cx <= v.bounds.xMax) {
        const Bounds over = v.bounds.intersected(*part);
        if (!over.empty()) narrow(over.yMin, over.yMax);
      }
    }
  }
  if (run.yMax <= run.yMin) return std::nullopt;
  return run;
}

bool Finder::underNativeView(double x, double y) const {
  if (native_ == nullptr) return false;
  return std::any_of(native_->views().begin(), native_->views().end(), [x, y](const NativeView& v) {
    return v.alpha >= 1 && v.bounds.contains(x, y);
  });
}

std::vector<Found> Finder::texts(const std::string& text) const {
  return collect([&](const DisplayObject& o) {
    return o.kind() == ObjectKind::Text && static_cast<const Text&>(o).text() == text;
  });
}

std::vector<Found> Finder::textsContaining(const std::string& part) const {
  return collect([&](const DisplayObject& o) {
    return o.kind() == ObjectKind::Text &&
           static_cast<const Text&>(o).text().find(part) != std::string::npos;
  });
}

std::vector<Found> Finder::images(const std::string& file) const {
  return collect([&](const DisplayObject& o) {
    return o.kind() == ObjectKind::Image && static_cast<const Image&>(o).file() == file;
  });
}

std::vector<std::string> Finder::shownTexts() const {
  std::vector<std::string> out;
  for (const Found& f :
       collect([](const DisplayObject& o) { return o.kind() == ObjectKind::Text; })) {
    out.push_back(static_cast<const Text*>(f.object)->text());
  }
  return out;
}

}  // namespace engine
