#pragma once
// The base of the display tree. An object's x and y place its anchor point in its parent's
// coordinates (the centre by default); a group's origin is its own (0, 0). Objects are owned by
// their parent through std::shared_ptr; app code keeps shared or weak handles.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/Transform.h"

namespace engine {

class Group;

using ListenerId = std::uint64_t;

enum class ObjectKind { Group, Rect, Image, Text };

// A luminance mask from an image file: white shows, black hides, outside the image hides.
// Its centre sits at (x, y) in the masked object's local coordinates.
struct Mask {
  std::string file;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  friend bool operator==(const Mask&, const Mask&) = default;
};

using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;
using WheelListener = std::function<bool(const WheelEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject() = default;

  [[nodiscard]] ObjectKind kind() const { return kind_; }

  // What the object shows and where. Each setter notes a change of value to the root of the
  // tree the object is in (see setOnChange), so that whatever repaints or skips quiet frames
  // learns of it without the caller's help.
  [[nodiscard]] double x() const { return x_; }
  [[nodiscard]] double y() const { return y_; }
  void setX(double v) { change(x_, v); }
  void setY(double v) { change(y_, v); }
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  [[nodiscard]] double xScale() const { return xScale_; }
  [[nodiscard]] double yScale() const { return yScale_; }
  void setXScale(double v) { change(xScale_, v); }
  void setYScale(double v) { change(yScale_, v); }
  void setScale(double v) {
    setXScale(v);
    setYScale(v);
  }
  [[nodiscard]] double alpha() const { return alpha_; }
  void setAlpha(double v) { change(alpha_, v); }
  // Ignored by groups.
  [[nodiscard]] double anchorX() const { return anchorX_; }
  [[nodiscard]] double anchorY() const { return anchorY_; }
  void setAnchorX(double v) { change(anchorX_, v); }
  void setAnchorY(double v) { change(anchorY_, v); }
  void setAnchor(double x, double y) {
    setAnchorX(x);
    setAnchorY(y);
  }
  [[nodiscard]] bool isVisible() const { return isVisible_; }
  void setVisible(bool v) { change(isVisible_, v); }
  // Hit even when hidden.
  [[nodiscard]] bool isHitTestable() const { return isHitTestable_; }
  void setHitTestable(bool v) { change(isHitTestable_, v); }
  [[nodiscard]] const std::optional<Mask>& mask() const { return mask_; }
  void setMask(std::optional<Mask> m) { change(mask_, std::move(m)); }
  // Clips the object (a group: everything in it) to this rectangle of its own coordinates:
  // nothing outside it is painted or hit. Cheaper than a mask, and it lets the painter skip
  // whatever lies outside.
  [[nodiscard]] const std::optional<Bounds>& clip() const { return clip_; }
  void setClip(std::optional<Bounds> c) { change(clip_, std::move(c)); }
  // Called on every change noted in the tree below this object while it is a root (the
  // display's stage: the engine counts them as the runtime's changes).
  void setOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

  std::string name;  // free label for diagnostics and dumps
  // Owner tag of a top-level object: the name of the scene it belongs to.
  std::optional<std::string> ownerTag;

  // Unscaled size of the object's own content (groups: their children's extent).
  [[nodiscard]] virtual double width() const { return 0; }
  [[nodiscard]] virtual double height() const { return 0; }
  // Bounds of the object's content in its own coordinates (anchor applied).
  [[nodiscard]] virtual Bounds localBounds() const;
  // The transform from the object's coordinates to its parent's.
  [[nodiscard]] Transform localTransform() const;
  // The transform from the object's coordinates to content coordinates (through every parent).
  [[nodiscard]] Transform contentTransform() const;
  // Bounds in content coordinates.
  [[nodiscard]] Bounds contentBounds() const;

  [[nodiscard]] Group* parent() const { return parent_; }
  // Detaches the object from its parent, drops its listeners (and those of everything inside
  // it) and marks it removed, so tweens and timers that still refer to it do nothing.
  void removeSelf();
  [[nodiscard]] bool removed() const { return removed_; }
  // True when the object and every ancestor are visible with alpha above 0.
  [[nodiscard]] bool effectivelyVisible() const;

  ListenerId addTouchListener(TouchListener fn);
  ListenerId addTapListener(TapListener fn);
  ListenerId addWheelListener(WheelListener fn);
  void removeListener(ListenerId id);
  [[nodiscard]] bool hasTouchListeners() const { return !touch_.empty(); }
  [[nodiscard]] bool hasTapListeners() const { return !tap_.empty(); }
  [[nodiscard]] bool hasWheelListeners() const { return !wheel_.empty(); }
  // Whether the keyboard's focus ring may rest on the object: a control that acts on a tap (a
  // press, a tab, a list's row). The widgets that make such controls mark them.
  void setFocusable(bool on) { focusable_ = on; }
  [[nodiscard]] bool focusable() const { return focusable_; }
  // Calls the listeners in the order they were added; true when one of them returned true.
  bool dispatchTouch(TouchEvent e);
  bool dispatchTap(TapEvent e);
  bool dispatchWheel(WheelEvent e);

 protected:
  friend class Group;
  void markRemoved();
  // Tells the root of the tree the object is in that what it shows may have changed: a walk up
  // its parents, then the root's callback.
  void noteChange() const;
  // Sets `field` to `v`, noting the change when there is one.
  template <class T, class V>
  void change(T& field, V&& v) {
    if (field == v) return;
    field = std::forward<V>(v);
    noteChange();
  }

 private:
  double x_ = 0, y_ = 0;
  double xScale_ = 1, yScale_ = 1;
  double alpha_ = 1;
  double anchorX_ = 0.5, anchorY_ = 0.5;
  bool isVisible_ = true;
  bool isHitTestable_ = false;
  std::optional<Mask> mask_;
  std::optional<Bounds> clip_;
  std::function<void()> onChange_;  // set on a root only
  ObjectKind kind_;
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::uint64_t nextListener_ = 1;
  bool focusable_ = false;
  std::vector<std::pair<ListenerId, TouchListener>> touch_;
  std::vector<std::pair<ListenerId, TapListener>> tap_;
  std::vector<std::pair<ListenerId, WheelListener>> wheel_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
