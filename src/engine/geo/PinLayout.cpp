#include "engine/geo/PinLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// The spots of the pins of each group: a lone pin's head stands straight above its place; a
// group's heads go round a circle whose neighbouring heads are a spacing apart (its radius at
// least a spacing), its lowest point a pin's height above the group's middle; the first pin at
// the top, on clockwise.
void fanOut(const std::vector<ScreenPoint>& places, const std::vector<std::size_t>& m,
            std::vector<PinSpot>& out) {
  if (m.size() == 1) {
    const ScreenPoint p = places[m[0]];
    out[m[0]] = {p, {p.x, p.y - kPinHeight}};
    return;
  }
  double cx = 0, cy = 0;
  for (std::size_t i : m) {
    cx += places[i].x;
    cy += places[i].y;
  }
  const auto count = static_cast<double>(m.size());
  cx /= count;
  cy /= count;
  const double radius = std::max(kPinSpacing, kPinSpacing / (2 * std::sin(M_PI / count)));
  const double ox = cx, oy = cy - kPinHeight - radius;
  for (std::size_t k = 0; k < m.size(); ++k) {
    const double a = -M_PI / 2 + 2 * M_PI * static_cast<double>(k) / count;
    out[m[k]] = {places[m[k]], {ox + radius * std::cos(a), oy + radius * std::sin(a)}};
  }
}

bool tooClose(const ScreenPoint& a, const ScreenPoint& b) {
  return std::hypot(a.x - b.x, a.y - b.y) < kPinSpacing;
}

}  // namespace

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
      if (tooClose(places[i], places[j])) group[root(j)] = root(i);
    }
  }
  // A fan can reach over a neighbouring group's heads; such groups join and fan out as one,
  // until no two heads of different groups are too close. Each round joins at least two
  // groups, so this ends within n rounds.
  std::vector<std::size_t> members;
  members.reserve(n);
  for (;;) {
    // Each group fans out in turn, its members in the order given.
    for (std::size_t r = 0; r < n; ++r) {
      if (root(r) != r) continue;
      members.clear();
      for (std::size_t i = 0; i < n; ++i) {
        if (root(i) == r) members.push_back(i);
      }
      fanOut(places, members, out);
    }
    bool joined = false;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        if (root(i) != root(j) && tooClose(out[i].head, out[j].head)) {
          group[root(j)] = root(i);
          joined = true;
        }
      }
    }
    if (!joined) return out;
  }
}

std::optional<std::size_t> pinAt(const std::vector<PinSpot>& pins, double x, double y) {
  for (std::size_t i = pins.size(); i-- > 0;) {
    if (std::hypot(x - pins[i].head.x, y - pins[i].head.y) <= kPinGrab) return i;
  }
  return std::nullopt;
}

}  // namespace engine
