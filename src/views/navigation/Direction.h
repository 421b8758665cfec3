#pragma once
// What the navigators of both device classes share about moving between views.

namespace brevio {

// How a view comes in: in place, from the right, from the left, or in place in edit mode (the
// Favourites list rebuilt after a delete).
enum class Direction { InPlace, Right, Left, Reload };

// Where a view built for `direction` starts, for a slide of `distance` points: that far to the
// right, that far to the left, or in place.
[[nodiscard]] constexpr double slideInOffset(Direction direction, double distance) {
  switch (direction) {
    case Direction::Right:
      return distance;
    case Direction::Left:
      return -distance;
    case Direction::InPlace:
    case Direction::Reload:
      return 0;
  }
  return 0;
}

// The one-shot guard of a view: the first action takes it, later ones find it down.
class OneShotGuard {
 public:
  [[nodiscard]] bool isUp() const { return up_; }
  // True once, for the action that takes the guard down.
  bool take() {
    const bool was = up_;
    up_ = false;
    return was;
  }

 private:
  bool up_ = true;
};

}  // namespace brevio
