#pragma once
// One finger's press on a control, the behaviour every pressable thing shares:
// - touch began on the target: the target takes the touch focus (it hears the touch wherever the
//   finger goes), the pressed look shows and `onBegin` runs;
// - the finger moves: the pressed look shows while the finger is inside the target and the
//   normal look while it is outside, so leaving the target cancels the action unless the finger
//   comes back before it lifts;
// - inside a scroll view, a move past the view's drag threshold cancels the press for good: the
//   normal look shows, nothing acts and the scroll view takes the touch to scroll with it;
// - touch ended: the focus goes, the normal look shows, and then, only when the finger lifted
//   inside the target, `onAct` runs. A cancelled touch never acts;
// - while one finger holds the press, the touches of any other finger are taken and ignored.
// Every change of look notes a change for the next frame. The action runs last, so it may
// remove the target. The press keeps no reference beyond the target it was made for: it lives
// in the target's touch listener (see `addPress`) or in the object that owns the target.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/TouchEvent.h"

namespace engine {

struct PressOptions {
  // Draws the pressed (true) or the normal (false) look; empty: the control has no pressed look.
  std::function<void(bool pressed)> look;
  // Whether content point (x, y) is inside the control; empty: inside the target's content
  // bounds (or the `area`'s, when one is given).
  std::function<bool(double x, double y)> contains;
  // The object whose content bounds decide "inside" when `contains` is empty (e.g. a touch area
  // larger than the image); nullptr: the target. It must live as long as the target.
  const DisplayObject* area = nullptr;
  // True while the control takes touches and does nothing with them (e.g. for a while after it
  // acted); a press held when it starts ignoring lets go at the finger's next touch without
  // acting. Empty: never.
  std::function<bool()> ignores;
  std::function<void()> onBegin;  // the touch began
  std::function<void()> onAct;    // the touch ended inside
};

class Press {
 public:
  // A press on `target`, which must outlive it.
  Press(Engine& engine, DisplayObject& target, PressOptions options);

  // One phase of a touch on the target; true (the touch is taken).
  bool handle(const TouchEvent& e);
  [[nodiscard]] bool isPressed() const { return shown_; }
  // The finger holding the press, if one does.
  [[nodiscard]] std::optional<std::uint64_t> finger() const { return touch_; }

 private:
  void show(bool pressed);
  [[nodiscard]] bool inside(double x, double y) const;
  // Cancels the press and gives the touch to the enclosing scroll view when the finger has
  // dragged past its threshold; true when it did.
  bool handOverDrag(const TouchEvent& e);

  Engine& engine_;
  DisplayObject& target_;
  PressOptions options_;
  std::optional<std::uint64_t> touch_;
  bool shown_ = false;
};

// Makes `target` pressable: a touch listener on it runs a Press with `options`.
void addPress(Engine& engine, DisplayObject& target, PressOptions options);

}  // namespace engine
