#pragma once
// A 2D affine transform limited to scale and translation, which is all display objects use.

#include "engine/display/Bounds.h"

namespace engine {

struct Transform {
  double sx = 1, sy = 1, tx = 0, ty = 0;
  // Applies `inner` first, then this.
  [[nodiscard]] Transform then(const Transform& inner) const {
    return {sx * inner.sx, sy * inner.sy, tx + sx * inner.tx, ty + sy * inner.ty};
  }
  [[nodiscard]] double mapX(double x) const { return sx * x + tx; }
  [[nodiscard]] double mapY(double y) const { return sy * y + ty; }
  [[nodiscard]] double unmapX(double x) const { return sx != 0 ? (x - tx) / sx : 0; }
  [[nodiscard]] double unmapY(double y) const { return sy != 0 ? (y - ty) / sy : 0; }
  [[nodiscard]] Bounds map(const Bounds& b) const {
    const double x1 = mapX(b.xMin), x2 = mapX(b.xMax), y1 = mapY(b.yMin), y2 = mapY(b.yMax);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  }
};

}  // namespace engine
