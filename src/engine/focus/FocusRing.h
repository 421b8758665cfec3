#pragma once
// The keyboard's focus: Tab and Shift+Tab move a ring over the controls that are shown (those a
// widget marked focusable, and objects that act on a tap alone) and that a finger could press
// (no cover over them), region by region of the screen and in reading order within each
// (engine/focus/FocusOrder.h), wrapping at the ends; Enter presses the one in focus where a
// finger would, so it does exactly what a tap there does. The ring is a display object on top of
// everything, just inside the seen part of its target; it follows the target each frame and goes
// when the target is removed or no longer shown. A finger or the mouse going down hides it: the
// next Tab starts again from the first control. The keys come as the system events of
// engine/core/Keys.h.
//
// A control in a scroller (a table, a scroll view, a momentum scroller's content) is scrolled
// into sight when the ring comes to it, whole as far as the scroller goes; Tab from the last
// control in sight brings on the scroller's next part first, so a walk down a long list goes
// through every row; wrapping round into a scroller lands on its first control (or, going back,
// its last), the scroller gone to that end. While the ring is shown the scrolling keys scroll the scroller that holds
// its control (Input::keyScroll), not what is at the pointer; a control they scroll out of sight
// hands the ring to the nearest one in sight in that scroller, and with none there the keys go
// on scrolling it until a touch or a Tab.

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

  // How thick the ring is, in points; it is drawn just inside its target's seen part. On a
  // small control it is thinner, at most kMostOfSide of the control's shorter side, so that a
  // button the size of its icon still shows its icon inside the ring.
  static constexpr double kWidth = 3;
  static constexpr double kMostOfSide = 1.0 / 8;
  [[nodiscard]] static double widthFor(const Bounds& seen);

 private:
  void key(const std::string& name);
  // Puts the ring over the target's seen part, on top; hides it when the target is gone.
  void follow();
  // Rests the ring on `f`, scrolling it whole into sight in its scroller when `reveal`.
  void focusOn(const Found& f, bool reveal = true);
  // Scrolls `view` on past `from` (step +1: down, -1: up), half the view at a time, until a
  // control in it comes into sight beyond `from`; nullopt (and the view as it was) when none
  // does before its end.
  [[nodiscard]] std::optional<Found> bringOn(DisplayObject& view, const DisplayObject& from,
                                             int step);
  // A scrolling key's turn while the ring is shown or its scroller is kept: false to leave it
  // to the pointer.
  bool scrollKey(double dy);
  // Takes the ring away, keeping or forgetting the scroller the keys scroll.
  void drop(bool keepScroller);
  // Whether `o` is scrolled by `view` (through the scrollers that hold it, innermost first).
  [[nodiscard]] bool inScroller(const DisplayObject& view, const DisplayObject& o) const;
  // The targets that `view` scrolls.
  [[nodiscard]] std::vector<Found> targetsIn(const DisplayObject& view) const;
  [[nodiscard]] std::optional<Found> findFocused() const;
  // Whether a press at the target's tap point would reach it.
  [[nodiscard]] bool reachable(const Found& f) const;

  Engine& engine_;
  std::weak_ptr<const DisplayObject> target_;
  // The scroller the keys go on scrolling after they took the ring's control out of sight.
  std::weak_ptr<DisplayObject> keptScroller_;
  RectPtr ring_;
  ListenerId keys_ = 0, frames_ = 0;
  bool acting_ = false;
};

}  // namespace engine
