#pragma once
// Touch, tap and wheel dispatch. A touch goes to the topmost object under the finger that has a
// touch listener, then on down through the objects beneath it until a listener returns true; a
// group hears touches that land on any of its children. Touch focus sends every later phase of a
// touch to one object wherever the finger goes. A tap is sent on release when the finger has
// not wandered from where it went down. A turn of the wheel goes to the topmost object under
// the pointer that has a wheel listener, then on down until a listener returns true; but what
// swallows touches swallows the wheel: an object that listens for touches above a wheel
// listener, and is neither inside it nor inside the content it scrolls, stops the wheel there
// (a cover over a list, a map over the page it hides), so no cover needs a wheel listener of
// its own.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/display/Display.h"

namespace engine {

class Input {
 public:
  explicit Input(Display& display);

  // One phase of touch `id` at content point (x, y).
  void touch(TouchPhase phase, double x, double y, std::uint64_t id = 1);
  // A turn of the wheel with the pointer at (x, y), moving content `dy` points down. True when
  // a listener took it.
  bool wheel(double x, double y, double dy);
  // The innermost scroller that holds `o`: the nearest of `o` and its ancestors that has a wheel
  // listener or is the content of one (setWheelContent); nullptr when none is.
  [[nodiscard]] DisplayObject* scrollerOf(const DisplayObject& o) const;
  // Turns the wheel on `scroller` alone, as though the pointer were over it: its content moves
  // `dy` points down within its ends. True when it took the turn.
  static bool wheelOn(DisplayObject& scroller, double dy);
  // A scrolling key's turn, `dy` points down: the key scroller (the keyboard's focus, which
  // scrolls what holds it) takes it first; when it does not, the wheel turns at (x, y).
  bool keyScroll(double x, double y, double dy);
  // One key scroller; it returns false to leave the turn to the pointer. An empty one forgets it.
  void setKeyScroller(std::function<bool(double)> scroller) { keyScroller_ = std::move(scroller); }
  // Tells the wheel rule that `wheelTarget` scrolls `content`, which lies elsewhere in the tree
  // (a touch area beneath a panel): objects in that content do not stop its wheel. An empty
  // `content` forgets it.
  void setWheelContent(const DisplayObject* wheelTarget, std::weak_ptr<DisplayObject> content);
  // Sends every later phase of touch `id` to `obj` (nullptr: back to hit testing).
  void setFocus(DisplayObject* obj, std::uint64_t id = 1);
  // Sends every later phase of the touch now being dispatched to `obj`.
  void setFocusForCurrent(DisplayObject* obj) { setFocus(obj, current_); }
  // Lets touch `id`, while it lasts, wander up to `slop` points and still make a tap: an object
  // that tells taps from drags by its own distance widens the tap to match it.
  void setTapSlop(double slop, std::uint64_t id = 1);
  // With multi-touch off (the default) one finger at a time is followed: while a finger is
  // down, touches of any other finger are dropped. With it on, every finger is delivered.
  void setMultitouch(bool on) { multitouch_ = on; }
  [[nodiscard]] bool multitouch() const { return multitouch_; }

  // What stands over the display tree (native views) and hears touches and the wheel first; each
  // returns true when it took them. A finger it takes on going down is never seen by the tree.
  struct OverTree {
    std::function<bool(TouchPhase, double, double, std::uint64_t)> touch;
    std::function<bool(double, double, double)> wheel;
  };
  void setOverTree(OverTree over) { overTree_ = std::move(over); }

  // Told of every finger that goes down, before it is delivered (the keyboard's focus ring hides
  // when a finger or the mouse takes over). One watcher; an empty one forgets it.
  void setTouchWatcher(std::function<void()> watcher) { touchWatcher_ = std::move(watcher); }

  // The objects under (x, y), topmost first: those that can be hit, whatever their listeners.
  [[nodiscard]] std::vector<DisplayObject*> hitList(double x, double y) const;

  // How far (points) a finger may wander and still make a tap.
  static constexpr double kTapSlop = 10;

 private:
  struct Finger {
    double xStart = 0, yStart = 0;
    double tapSlop = kTapSlop;
    bool wandered = false;
    std::weak_ptr<DisplayObject> focus;
    bool focused = false;
  };

  // Whether `o` is `ancestor` or lies inside it.
  [[nodiscard]] static bool within(const DisplayObject& o, const DisplayObject* ancestor);
  // Whether the touch-taking object `o`, met above wheel listener `target`, belongs to it.
  [[nodiscard]] bool partOfWheelTarget(const DisplayObject& o, const DisplayObject& target) const;

  Display& display_;
  struct WheelContent {
    std::weak_ptr<const DisplayObject> target;
    std::weak_ptr<DisplayObject> content;
  };
  std::vector<WheelContent> wheelContent_;  // few: one per momentum scroller
  std::map<std::uint64_t, Finger> fingers_;
  std::uint64_t current_ = 0;
  bool multitouch_ = false;
  OverTree overTree_;
  std::function<void()> touchWatcher_;
  std::function<bool(double)> keyScroller_;
};

}  // namespace engine
