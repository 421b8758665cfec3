#pragma once
// An axis-aligned rectangle; used for bounds on screen and in local coordinates.

#include <algorithm>

namespace engine {

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  [[nodiscard]] double width() const { return xMax - xMin; }
  [[nodiscard]] double height() const { return yMax - yMin; }
  [[nodiscard]] bool empty() const { return xMax <= xMin || yMax <= yMin; }
  [[nodiscard]] bool contains(double x, double y) const {
    return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
  }
  [[nodiscard]] Bounds united(const Bounds& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax),
            std::max(yMax, o.yMax)};
  }
  // The common part; empty() when there is none.
  [[nodiscard]] Bounds intersected(const Bounds& o) const {
    return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
            std::min(yMax, o.yMax)};
  }
  friend bool operator==(const Bounds&, const Bounds&) = default;
  [[nodiscard]] bool intersects(const Bounds& o) const {
    return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
  }
};

}  // namespace engine
