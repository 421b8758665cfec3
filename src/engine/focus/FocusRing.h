#pragma once
// The keyboard's focus: Tab and Shift+Tab move a ring over the controls that are shown (those a
// widget marked focusable, and objects that act on a tap alone) and that a finger could press
// (no cover over them), in reading order, wrapping at
// the ends; Enter presses the one in focus where a finger would, so it does exactly what a tap
// there does. The ring is a display object on top of everything, just inside the seen part of
// its target; it follows the target each frame and goes when the target is removed or no longer
// shown. A finger or the mouse going down hides it: the next Tab starts again from the first
// control. The keys come as the system events of engine/core/Keys.h.

#include <memory>
#include <optional>
#include <vector>

#include "engine/automation/Finder.h"
#include "engine/core/Engine.h"
#include "engine/display/Shapes.h"

namespace engine {

class FocusRing {
 public:
  explicit FocusRing(Engine& engine);
  FocusRing(const FocusRing&) = delete;
  FocusRing& operator=(const FocusRing&) = delete;
  ~FocusRing();

  // The controls the ring can rest on now, in reading order.
  [[nodiscard]] std::vector<Found> targets() const;
  // The control in focus, while the ring is shown.
  [[nodiscard]] const DisplayObject* focused() const;
  // The ring itself, while shown (for tests and the painter's eyes).
  [[nodiscard]] const Rect* ring() const { return ring_.get(); }

  // Moves the focus to the next (+1) or previous (-1) control.
  void move(int step);
  // Presses the control in focus; false when none is.
  bool act();
  void hide();

  // How thick the ring is, in points; it is drawn just inside its target's seen part.
  static constexpr double kWidth = 3;

 private:
  void key(const std::string& name);
  // Puts the ring over the target's seen part, on top; hides it when the target is gone.
  void follow();
  [[nodiscard]] std::optional<Found> findFocused() const;
  // Whether a press at the target's tap point would reach it.
  [[nodiscard]] bool reachable(const Found& f) const;

  Engine& engine_;
  std::weak_ptr<const DisplayObject> target_;
  RectPtr ring_;
  ListenerId keys_ = 0, frames_ = 0;
  bool acting_ = false;
};

}  // namespace engine
