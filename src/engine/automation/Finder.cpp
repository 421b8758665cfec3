#include "engine/automation/Finder.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace engine {

namespace {

// The chain from the stage down to `o`, top first.
std::vector<const DisplayObject*> ancestry(const DisplayObject& o) {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) chain.push_back(p);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

void gather(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
  if (!o.isVisible() || o.alpha() <= 0) return;  // nothing inside a hidden object is shown
  out.push_back(&o);
  if (o.kind() == ObjectKind::Group) {
    for (const auto& c : static_cast<const Group&>(o).children()) gather(*c, out);
  }
}

}  // namespace

Bounds Finder::screen() const {
  const auto& m = display_.metrics();
  return {m.screenOriginX(), m.screenOriginY(), m.screenOriginX() + m.actualContentWidth(),
          m.screenOriginY() + m.actualContentHeight()};
}

bool Finder::insideMask(const DisplayObject& o, const Transform& t, double x, double y) const {
  const Mask& m = *o.mask();
  double w = 0, h = 0;
  if (!display_.images().pointSize(m.file, &w, &h) || w <= 0 || h <= 0) return false;
  const double u = (t.unmapX(x) - m.x) / (w * m.xScale) + 0.5;
  const double v = (t.unmapY(y) - m.y) / (h * m.yScale) + 0.5;
  return display_.images().luminance(m.file, u, v) > 0.5;
}

bool Finder::reaches(const DisplayObject& o, double x, double y) const {
  const auto chain = ancestry(o);
  if (chain.front() != display_.stage().get()) return false;  // not on the stage
  Transform t;
  for (const DisplayObject* p : chain) {
    t = t.then(p->localTransform());
    if (p->clip() && !t.map(*p->clip()).contains(x, y)) return false;
    if (p->mask() && !insideMask(*p, t, x, y)) return false;
  }
  return true;
}

Bounds Finder::seenPart(const DisplayObject& o) const {
  Bounds part = o.contentBounds().intersected(screen());
  Transform t;
  for (const DisplayObject* p : ancestry(o)) {
    t = t.then(p->localTransform());
    if (p->clip()) part = part.intersected(t.map(*p->clip()));
  }
  return part;
}

std::optional<Bounds> Finder::shownPart(const DisplayObject& o) const {
  if (!o.effectivelyVisible() || o.removed() || o.contentBounds().empty()) return std::nullopt;
  // A long text scrolled partly out of its view is shown by the part that is in it.
  const Bounds part = seenPart(o);
  if (part.empty() || !reaches(o, (part.xMin + part.xMax) / 2, (part.yMin + part.yMax) / 2)) {
    return std::nullopt;
  }
  return part;
}

bool Finder::isShown(const DisplayObject& o) const { return shownPart(o).has_value(); }

bool Finder::mayHide(const DisplayObject& o) const {
  if ((o.kind() != ObjectKind::Rect && o.kind() != ObjectKind::Image) || o.removed()) return false;
  if (o.contentBounds().empty()) return false;
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent()) {
    if (p->alpha() < 1) return false;
  }
  if (o.kind() == ObjectKind::Rect) {
    const auto& r = static_cast<const Rect&>(o);
    if (r.fill().a < 1 || (r.gradientBottom() && r.gradientBottom()->a < 1)) return false;
  }
  return true;
}

bool Finder::hidesPoint(const DisplayObject& o, double x, double y) const {
  const Bounds b = o.contentBounds();
  if (!b.contains(x, y)) return false;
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
    if (!display_.images().opaqueAt(image.file(), o.xScale() < 0 ? 1 - u : u,
                                    o.yScale() < 0 ? 1 - v : v)) {
      return false;
    }
  }
  return reaches(o, x, y);
}

std::vector<Found> Finder::collect(const std::function<bool(const DisplayObject&)>& match) const {
  std::vector<const DisplayObject*> all;
  gather(*display_.stage(), all);
  // What an opaque rectangle or image painted later lies over is not seen (a month view over
  // its list): the objects that may hide anything, in paint order, found once.
  std::vector<std::size_t> covers;
  for (std::size_t j = 0; j < all.size(); ++j) {
    if (mayHide(*all[j])) covers.push_back(j);
  }
  std::vector<Found> out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const DisplayObject* o = all[i];
    if (!match(*o)) continue;
    const std::optional<Bounds> part = shownPart(*o);
    if (!part) continue;
    const double cx = (part->xMin + part->xMax) / 2, cy = (part->yMin + part->yMax) / 2;
    bool hidden = false;
    for (auto j = std::upper_bound(covers.begin(), covers.end(), i); j != covers.end() && !hidden;
         ++j) {
      hidden = hidesPoint(*all[*j], cx, cy);
    }
    if (!hidden) out.push_back(Found{o, o->contentBounds(), *part});
  }
  // Reading order; tops within half a point of each other count as one line.
  std::stable_sort(out.begin(), out.end(), [](const Found& a, const Found& b) {
    const double ya = std::round(a.bounds.yMin * 2), yb = std::round(b.bounds.yMin * 2);
    if (ya != yb) return ya < yb;
    return a.bounds.xMin < b.bounds.xMin;
  });
  return out;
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
