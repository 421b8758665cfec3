#pragma once
// Tweens of x, y, xScale, yScale and alpha towards target values. A tween holds its object
// weakly: when the object is removed or destroyed the tween ends silently, with no callback.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/display/DisplayObject.h"
#include "engine/motion/Easing.h"
#include "engine/runtime/Runtime.h"

namespace engine {

using TweenId = std::uint64_t;

struct TweenParams {
  Ms time{500};
  Ms delay{0};
  Easing easing = Easing::Linear;
  std::optional<double> x, y, xScale, yScale, alpha;
  std::function<void()> onComplete;  // runs at the end time, after the targets are set
};

class Tweens {
 public:
  explicit Tweens(Runtime& runtime);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens();

  // While set (a window showing the screen at that many pixels per point), tweened places move
  // by whole pixels of the grid from where each tween began, reaching their targets exactly at
  // the end: a slide then moves what it moves by whole pixels each frame, which the window copies
  // along instead of painting. 0, the default (headless), leaves places as eased.
  void setPixelGrid(double pixelsPerPointX, double pixelsPerPointY) {
    gridX_ = pixelsPerPointX;
    gridY_ = pixelsPerPointY;
  }
  // Starts a tween of `obj` to the targets in `p`.
  TweenId to(const ObjectPtr& obj, TweenParams p);
  // Stops a tween where it is, without its callback. Harmless for one that ended.
  void cancel(TweenId id);
  // Cancels every tween of `obj`.
  void cancelAll(const DisplayObject* obj);
  [[nodiscard]] std::size_t activeCount() const { return tweens_.size(); }
  // True until the tween has ended, been cancelled or lost its object.
  [[nodiscard]] bool running(TweenId id) const { return tweens_.count(id) != 0; }

 private:
  struct Active {
    std::weak_ptr<DisplayObject> obj;
    TweenParams p;
    Ms start{0};
    bool began = false;
    double x0 = 0, y0 = 0, xs0 = 1, ys0 = 1, a0 = 1;
    TimerId endTimer = 0;
  };
  void begin(Active& a, DisplayObject& o);
  void apply(Active& a, DisplayObject& o, double progress);
  void onFrame(Ms t);
  void finish(TweenId id);

  Runtime& runtime_;
  ListenerId frame_ = 0;
  TweenId next_ = 1;
  std::map<TweenId, Active> tweens_;
  double gridX_ = 0, gridY_ = 0;
};

}  // namespace engine
