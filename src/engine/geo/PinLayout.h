#pragma once
// Where a map's pins stand. A pin is a needle standing on its place with a round head on top.
// Pins whose heads would cover one another (notices at one address, or close together at the
// shown span) are fanned out: their heads go round a circle above the middle of the group, each
// needle leaning from its own place to its head, so every pin can be told apart and clicked.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/geo/MapProjection.h"

namespace engine {

inline constexpr double kPinHeight = 24;   // from the place up to the centre of the head
inline constexpr double kPinHeadRadius = 6;
inline constexpr double kPinGrab = 10;     // how far from a head's centre a click takes the pin
// Heads nearer than this are spread apart.
inline constexpr double kPinSpacing = 2 * kPinGrab;

struct PinSpot {
  ScreenPoint place;  // where the needle stands
  ScreenPoint head;   // the centre of the head
};

// The spots of pins standing on `places`, in the same order.
[[nodiscard]] std::vector<PinSpot> layOutPins(const std::vector<ScreenPoint>& places);
// The pin whose head or needle is under (x, y), the last drawn (topmost) first.
[[nodiscard]] std::optional<std::size_t> pinAt(const std::vector<PinSpot>& pins, double x,
                                               double y);

}  // namespace engine
