#include "engine/motion/Tweens.h"

#include <cmath>

namespace engine {

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {
  frame_ = runtime_.addFrameListener([this](Ms t) { onFrame(t); });
}

Tweens::~Tweens() {
  runtime_.removeFrameListener(frame_);
  for (auto& [id, a] : tweens_) runtime_.cancelTimer(a.endTimer);
}

TweenId Tweens::to(const ObjectPtr& obj, TweenParams p) {
  const TweenId id = next_++;
  Active a;
  a.obj = obj;
  a.start = runtime_.now() + p.delay;
  const Ms end = p.delay + p.time;
  a.p = std::move(p);
  if (a.p.delay <= Ms{0} && obj) begin(a, *obj);
  a.endTimer = runtime_.setTimeout(end, [this, id] { finish(id); });
  tweens_.emplace(id, std::move(a));
  runtime_.noteChange();  // something moves from the next frame on, however the tween began
  return id;
}

void Tweens::cancel(TweenId id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  runtime_.cancelTimer(it->second.endTimer);
  tweens_.erase(it);
}

void Tweens::cancelAll(const DisplayObject* obj) {
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    auto o = it->second.obj.lock();
    if (!o || o.get() == obj) {
      runtime_.cancelTimer(it->second.endTimer);
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
}

void Tweens::begin(Active& a, DisplayObject& o) {
  a.began = true;
  a.x0 = o.x();
  a.y0 = o.y();
  a.xs0 = o.xScale();
  a.ys0 = o.yScale();
  a.a0 = o.alpha();
}

void Tweens::apply(Active& a, DisplayObject& o, double progress) {
  const double k = ease(a.p.easing, progress);
  auto mix = [k](double from, double to) { return from + (to - from) * k; };
  // On the grid, the way gone so far is rounded to whole pixels, not the place: two objects
  // sliding together from places between pixels still take the same steps.
  auto place = [&](double from, double to, double grid) {
    if (grid <= 0 || progress >= 1) return mix(from, to);
    return from + std::round((to - from) * k * grid) / grid;
  };
  if (a.p.x) o.setX(place(a.x0, *a.p.x, gridX_));
  if (a.p.y) o.setY(place(a.y0, *a.p.y, gridY_));
  if (a.p.xScale) o.setXScale(mix(a.xs0, *a.p.xScale));
  if (a.p.yScale) o.setYScale(mix(a.ys0, *a.p.yScale));
  if (a.p.alpha) o.setAlpha(mix(a.a0, *a.p.alpha));
}

void Tweens::onFrame(Ms t) {
  if (!tweens_.empty()) runtime_.noteChange();
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    Active& a = it->second;
    auto o = a.obj.lock();
    if (!o || o->removed()) {
      runtime_.cancelTimer(a.endTimer);
      it = tweens_.erase(it);
      continue;
    }
    if (t >= a.start) {
      if (!a.began) begin(a, *o);
      const double total = static_cast<double>(a.p.time.count());
      const double progress = total <= 0 ? 1.0 : static_cast<double>((t - a.start).count()) / total;
      apply(a, *o, std::min(progress, 1.0));
    }
    ++it;
  }
}

void Tweens::finish(TweenId id) {
  auto it = tweens_.find(id);
  if (it == tweens_.end()) return;
  Active a = std::move(it->second);
  tweens_.erase(it);
  auto o = a.obj.lock();
  if (!o || o->removed()) return;  // gone: no values, no callback
  if (!a.began) begin(a, *o);
  apply(a, *o, 1.0);
  if (a.p.onComplete) a.p.onComplete();
}

}  // namespace engine
