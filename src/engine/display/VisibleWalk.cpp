#include "engine/display/VisibleWalk.h"

#include <algorithm>
#include <limits>

#include "engine/display/Group.h"

namespace engine {

namespace {

// What a group hands on to its children.
struct Over {
  Transform toContent, toDevice;
  Bounds cull;
  double opacity = 1;
  double alpha = 1;  // the alpha its children are painted with inside its layer
  bool inLayer = false;
};

void visit(const DisplayObject& o, const Over& over, const WalkOptions& options,
           WalkVisitor& visitor) {
  const bool shown = o.isVisible() && o.alpha() > 0;
  if (!shown && !(options.hitTestable && o.isHitTestable())) return;
  const bool culls = options.area.has_value();
  WalkStep s;
  s.object = &o;
  const Transform local = o.localTransform();
  s.toContent = over.toContent.then(local);
  s.toDevice = over.toDevice.then(local);
  s.cull = over.cull;
  if (o.clip()) {
    s.cull = s.cull.intersected(s.toContent.map(*o.clip()));
    if (culls && s.cull.empty()) return;
  }
  // Leaves off the area or outside their clips cost nothing; a group's children are looked at
  // one by one, since its bounds would cost as much as that.
  if (culls && o.kind() != ObjectKind::Group) {
    const Bounds b = s.bounds();
    const double r = options.reach;
    if (!Bounds{b.xMin - r, b.yMin - r, b.xMax + r, b.yMax + r}.intersects(s.cull)) return;
  }
  const double own = std::min(o.alpha(), 1.0);
  s.opacity = over.opacity * own;
  s.alpha = over.alpha * own;
  if (o.mask() && options.maskRectangle) s.maskRectangle = options.maskRectangle(*o.mask());
  if (s.maskRectangle) {
    s.cull = s.cull.intersected(s.toContent.map(*s.maskRectangle));
    if (culls && s.cull.empty()) return;
  }
  s.layered = s.imageMask() || (o.kind() == ObjectKind::Group && s.alpha < 0.999);
  s.inLayer = over.inLayer || s.layered;
  if (culls && (o.xScale() == 0 || o.yScale() == 0)) return;  // nothing of it is painted
  if (!visitor.enter(s)) return;
  if (o.kind() == ObjectKind::Group) {
    const Over inside{s.toContent, s.toDevice, s.cull, s.opacity, s.contentAlpha(), s.inLayer};
    for (const auto& c : static_cast<const Group&>(o).children()) {
      visit(*c, inside, options, visitor);
    }
  }
  visitor.leave(s);
}

}  // namespace

void walkVisible(const DisplayObject& root, const WalkOptions& options, WalkVisitor& visitor) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  Over top;
  top.toDevice = options.toDevice;
  top.cull = options.area.value_or(Bounds{-inf, -inf, inf, inf});
  visit(root, top, options, visitor);
}

bool maskShows(ImageStore& images, const Mask& m, const Transform& toContent, double x, double y) {
  double w = 0, h = 0;
  if (!images.pointSize(m.file, &w, &h) || w <= 0 || h <= 0) return false;
  const double u = (toContent.unmapX(x) - m.x) / (w * m.xScale) + 0.5;
  const double v = (toContent.unmapY(y) - m.y) / (h * m.yScale) + 0.5;
  return images.luminance(m.file, u, v) > 0.5;
}

}  // namespace engine
