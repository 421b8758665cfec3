#pragma once
// What the navigators of both device classes share about moving between views.

namespace brevio {

// How a view comes in: in place, from the right, from the left, or in place in edit mode (the
// Favourites list rebuilt after a delete).
enum class Direction { InPlace, Right, Left, Reload };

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
