#pragma once
// The platform's thin scroll indicator of a scroll view or table: a rounded bar at the frame's
// right edge, as long as the share of the content the frame shows and placed by how far the
// content has scrolled. It shows while the content moves and a little after; it flashes when
// content taller than its frame first appears, so a reader sees that the page goes on.

#include "engine/core/Engine.h"
#include "engine/display/Group.h"

namespace engine {

class ScrollIndicator {
 public:
  static constexpr double kWidth = 3;
  static constexpr double kMinLength = 20;
  // How long the bar stays after the content has stopped, and how long a flash lasts.
  static constexpr Ms kLinger{500};
  static constexpr Ms kFlash{1000};

  // The bar goes into `frame`, in front of what is there, for a frame `width` x `height`.
  ScrollIndicator(Engine& engine, Group& frame, double width, double height);
  ScrollIndicator(const ScrollIndicator&) = delete;
  ScrollIndicator& operator=(const ScrollIndicator&) = delete;
  ~ScrollIndicator();

  // The content is at `offset` (0 at the top, negative scrolled up) of `total` points. While
  // `moving` the bar shows; when the content has stopped it goes after kLinger. Content that
  // the frame shows whole has no bar.
  void update(double offset, double total, bool moving);
  // Shows the bar for kFlash, the first time only that the content is taller than the frame.
  void flashOnce(double offset, double total);
  // New content in the same frame: the bar goes, and the next taller content flashes again.
  void reset();
  // Shows the bar for kLinger, as after a movement (a wheel turn).
  void nudge(double offset, double total);

  [[nodiscard]] const RectPtr& bar() const { return bar_; }

 private:
  bool place(double offset, double total);
  void hideAfter(Ms delay);

  Engine& engine_;
  RectPtr bar_;
  double height_;
  bool flashed_ = false;
  bool moving_ = false;
  TimerId hide_ = 0;
};

}  // namespace engine
