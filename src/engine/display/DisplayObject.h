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

  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double alpha = 1;
  double anchorX = 0.5, anchorY = 0.5;  // ignored by groups
  bool isVisible = true;
  bool isHitTestable = false;  // hit even when hidden
  std::optional<Mask> mask;
  // Clips the object (a group: everything in it) to this rectangle of its own coordinates:
  // nothing outside it is painted or hit. Cheaper than a mask, and it lets the painter skip
  // whatever lies outside.
  std::optional<Bounds> clip;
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
  // Calls the listeners in the order they were added; true when one of them returned true.
  bool dispatchTouch(TouchEvent e);
  bool dispatchTap(TapEvent e);
  bool dispatchWheel(WheelEvent e);

 protected:
  friend class Group;
  void markRemoved();

 private:
  ObjectKind kind_;
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::uint64_t nextListener_ = 1;
  std::vector<std::pair<ListenerId, TouchListener>> touch_;
  std::vector<std::pair<ListenerId, TapListener>> tap_;
  std::vector<std::pair<ListenerId, WheelListener>> wheel_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
