#include "engine/geo/PinLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

std::vector<PinSpot> layOutPins(const std::vector<ScreenPoint>& places) {
  const std::size_t n = places.size();
  std::vector<PinSpot> out(n);
  // Groups of pins linked by heads too close, found by joining each close pair's groups.
  std::vector<std::size_t> group(n);
  std::iota(group.begin(), group.end(), 0);
  const auto root = [&group](std::size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (std::hypot(places[i].x - places[j].x, places[i].y - places[j].y) < kPinSpacing) {
        group[root(j)] = root(i);
      }
    }
  }
  std::vector<std::vector<std::size_t>> members(n);
  for (std::size_t i = 0; i < n; ++i) members[root(i)].push_back(i);
  for (const auto& m : members) {
    if (m.empty()) continue;
    if (m.size() == 1) {
      const ScreenPoint p = places[m[0]];
      out[m[0]] = {p, {p.x, p.y - kPinHeight}};
      continue;
    }
    double cx = 0, cy = 0;
    for (std::size_t i : m) {
      cx += places[i].x;
      cy += places[i].y;
    }
    const auto count = static_cast<double>(m.size());
    cx /= count;
    cy /= count;
    // Heads round a circle whose circumference holds them all a spacing apart, its lowest point
    // a pin's height above the group's middle; the first pin at the top, on clockwise.
    const double radius = std::max(kPinSpacing, kPinSpacing * count / (2 * M_PI));
    const double ox = cx, oy = cy - kPinHeight - radius;
    for (std::size_t k = 0; k < m.size(); ++k) {
      const double a = -M_PI / 2 + 2 * M_PI * static_cast<double>(k) / count;
      out[m[k]] = {places[m[k]], {ox + radius * std::cos(a), oy + radius * std::sin(a)}};
    }
  }
  return out;
}

std::optional<std::size_t> pinAt(const std::vector<PinSpot>& pins, double x, double y) {
  for (std::size_t i = pins.size(); i-- > 0;) {
    if (std::hypot(x - pins[i].head.x, y - pins[i].head.y) <= kPinGrab) return i;
  }
  return std::nullopt;
}

}  // namespace engine
