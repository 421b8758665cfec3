#pragma once
// What a touch or tap listener receives. Coordinates are content points.

#include <cstdint>

namespace engine {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;
  std::uint64_t id = 0;             // one finger's touch, from began to ended
  DisplayObject* target = nullptr;  // the object whose listener is being called
};

struct TapEvent {
  double x = 0, y = 0;
  int numTaps = 1;
  DisplayObject* target = nullptr;
};

}  // namespace engine
