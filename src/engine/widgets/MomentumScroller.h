#pragma once
// The tablet main area's own scrolling of one content group at a time. The finger drags the
// group (at half speed past either end), a release lets it glide on with a speed that loses a
// tenth each frame, and a group left past an end springs back to it in 400 ms.
//
// The scroller listens on a touch area that lies beneath the content, so it hears every touch
// that nothing above takes. Rows in the content must not take touches: they listen for taps and
// act only while dragged() is false. The scroller widens its touches' tap distance to its drag
// distance, so a finger either taps or drags, never neither. The mouse wheel over the touch
// area moves the content within its ends at once, in whole points.
//
// Each step runs on an engine frame with that frame's time, so the same frames always give the
// same positions: a test that pumps exact durations can work them out by hand.
//
//   scroller->detach();                 // the old content stays where it is
//   scroller->stop();                   // refilling the same panel: no spring-back drags it
//   scroller->attach(list);

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/widgets/ScrollIndicator.h"
#include "engine/display/Group.h"

namespace brevio {

class MomentumScroller : public std::enable_shared_from_this<MomentumScroller> {
  struct Token {};

 public:
  // At rest at the top the content's position is this.
  static constexpr double kTopBound = 0;
  // At rest at the end, the content's end sits this far above the bottom of the content area.
  static constexpr double kBottomMargin = 30;
  // Past an end the content follows this fraction of the finger's movement.
  static constexpr double kPastEndFactor = 0.5;
  // The glide's speed is multiplied by this once per frame.
  static constexpr double kFriction = 0.9;
  // A glide slower than this (points per ms, strictly) stops.
  static constexpr double kStopSpeed = 0.01;
  // A touch that has moved this far (points, up or down) from where it began is a drag.
  static constexpr double kDragThreshold = 20;
  // The drag flag stays up this long after a drag ends.
  static constexpr engine::Ms kDragFlagReset{200};
  // The spring back to an end, easing out (quadratic).
  static constexpr engine::Ms kSpringTime{400};

  // A scroller that will listen on `touchArea` once content is attached.
  static std::shared_ptr<MomentumScroller> create(engine::Engine& engine,
                                                  const engine::ObjectPtr& touchArea);
  MomentumScroller(Token, engine::Engine& engine, const engine::ObjectPtr& touchArea);
  MomentumScroller(const MomentumScroller&) = delete;
  MomentumScroller& operator=(const MomentumScroller&) = delete;
  ~MomentumScroller();

  // Makes `content` the group that scrolls and listens to touches (and the wheel) on the touch
  // area. Detaches
  // first, so attaching twice leaves one listener. The drag flag and a running spring-back are
  // left as they are; a finger already down must lift before it drags the new content.
  void attach(const engine::GroupPtr& content);
  // Forgets the content and stops listening to touches, the wheel and frames. A running spring-back
  // goes on (the old content reaches its end).
  void detach();
  // Shows the platform's scroll indicator for the content at the touch area's right edge, in
  // `layer` (a group in front of the content, in the content's parent's coordinates): while
  // the content moves and a moment after, and briefly when content taller than the area is
  // attached.
  void showIndicatorIn(engine::Group& layer);
  // Stops the glide and cancels the spring-back, leaving the content where it is. A view that
  // refills its panel calls it along with cancelling its own tweens on the panel.
  void stop();

  // True from the moment the current touch has moved kDragThreshold from where it began until
  // kDragFlagReset after the last such touch ended. Rows act on a tap only while it is false.
  [[nodiscard]] bool dragged() const { return dragFlag_; }

  // The attached content, or nullptr.
  [[nodiscard]] engine::GroupPtr content() const;
  // The content's speed, points per ms, positive when it moves down.
  [[nodiscard]] double velocity() const { return velocity_; }
  [[nodiscard]] bool fingerDown() const { return touch_.has_value(); }
  [[nodiscard]] bool gliding() const { return glide_ != 0; }
  // A spring-back runs (on this content or on one attached before).
  [[nodiscard]] bool springing() const;
  // The position the content rests at when scrolled to its end: floor(H - h - margin) for a
  // content area H high and a content h high. Content too short to scroll gets 0 while the
  // finger drags it and 1 once it is let go.
  [[nodiscard]] double bottomBound(bool released) const;

 private:
  bool onTouch(const engine::TouchEvent& e);
  bool onWheel(const engine::WheelEvent& e);
  void began(const engine::TouchEvent& e);
  void moved(const engine::TouchEvent& e, engine::Group& content);
  void ended();
  void track(engine::Ms t);
  void glide(engine::Ms t);
  void springTo(engine::Group& content, double target);
  void cancelSpring();
  void stopTracker();
  void stopGlide();
  void armDragFlagReset();
  [[nodiscard]] engine::Group* liveContent() const;
  // Tells the indicator where the content is and whether it moves.
  void showPosition(const engine::Group& content, bool moving);

  engine::Engine& engine_;
  std::weak_ptr<engine::DisplayObject> area_;
  std::weak_ptr<engine::Group> content_;
  engine::ListenerId touchListener_ = 0, wheelListener_ = 0;

  std::optional<std::uint64_t> touch_;  // the touch the scroller follows
  bool touchDragged_ = false;           // that touch has reached the drag threshold
  double startY_ = 0, lastY_ = 0;
  // The tracker's reference: the previous frame's time and the content's position then.
  bool haveTrackRef_ = false;
  double trackTime_ = 0, trackY_ = 0;
  double velocity_ = 0;
  double glideTime_ = 0;  // the previous glide frame's time (the release's at first)

  bool dragFlag_ = false;
  engine::TimerId dragFlagReset_ = 0;
  engine::ListenerId tracker_ = 0, glide_ = 0;  // frame listeners while they run
  engine::TweenId bounce_ = 0;
  engine::GroupPtr indicatorFrame_;
  std::unique_ptr<engine::ScrollIndicator> indicator_;
};

using MomentumScrollerPtr = std::shared_ptr<MomentumScroller>;

}  // namespace brevio
