#pragma once
// What a touch, tap or wheel listener receives. Coordinates are content points.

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

// A turn of the mouse wheel (or a trackpad's scroll) with the pointer at (x, y).
struct WheelEvent {
  double x = 0, y = 0;
  // How far the content under the pointer should move down, in points: positive when the wheel
  // turns away from the user (towards the content's top), as a finger moving down.
  double dy = 0;
  DisplayObject* target = nullptr;
};

}  // namespace engine
