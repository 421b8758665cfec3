#pragma once
// The one walk of what the display tree shows. The painter, the frame survey, hit testing and
// the script finder all go through it, so that they find the same objects at the same places,
// with the same clips and the same alphas, down to the last bit of every transform.
//
// The walk visits, in paint order (a group before its children, children bottom first), each
// object that is shown: visible with alpha above 0 and inside a visible parent. With an area,
// objects are culled as the painter culls them: a subtree whose clips leave nothing of the area,
// a leaf (not a group) whose bounds miss what is left, a plain-rectangle mask that leaves
// nothing, and an object scaled to nothing are not visited. Without one nothing is culled, and
// clips are only handed on, for a hit test to check a point against.
//
// A visitor's enter() sees each object with everything accumulated over it and may prune it
// (false: neither it nor anything in it is visited further); leave() follows for each object
// entered, after everything in it, which is where a visitor closes what it opened.
//
// Cost: one visit per shown object, each a few multiplications and comparisons, plus a call of
// the mask-rectangle function per masked object when one is given; no allocation. Recursive,
// as deep as the tree.

#include <functional>
#include <optional>

#include "engine/display/Bounds.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/ImageStore.h"
#include "engine/display/Transform.h"

namespace engine {

// Where a mask is a plain white rectangle on black, in the masked object's coordinates (shown
// as a clip, it narrows what lies under it); nothing for other masks.
using MaskRectangle = std::function<std::optional<Bounds>(const Mask&)>;

struct WalkOptions {
  // The area to cull to, in content points; none: nothing is culled.
  std::optional<Bounds> area;
  // Content points to device pixels. Each object's device transform is built from it level by
  // level, as a Cairo matrix is, so that both round alike.
  Transform toDevice;
  // Plain-rectangle masks narrow the area as clips do (painting only); empty: masks do not.
  MaskRectangle maskRectangle;
  // Also walks objects that are hidden but hit testable, and what is in them (hit testing).
  bool hitTestable = false;
  // How far, in content points, a leaf may paint past its bounds (a stroke, glyphs reaching
  // out of their line): a leaf is culled only when it misses the area by more.
  double reach = 0;
};

// One object as the walk reaches it.
struct WalkStep {
  const DisplayObject* object = nullptr;
  Transform toContent;  // its coordinates to content points
  Transform toDevice;   // its coordinates to device pixels
  // Content points: the area (the whole plane without one), narrowed by every clip over the
  // object and its own, and by plain-rectangle masks likewise.
  Bounds cull;
  // Every alpha over it and its own, multiplied: how much of it shows.
  double opacity = 1;
  // The alpha it is composited with inside the layer it is painted into.
  double alpha = 1;
  // Painted into a layer of its own (a mask that is not a plain rectangle, or a group with
  // alpha below 1), which is composited with `alpha`; what it paints inside uses alpha 1.
  bool layered = false;
  // It, or a group over it, is layered.
  bool inLayer = false;
  // Its own mask as a plain rectangle (in its coordinates), when it is one.
  std::optional<Bounds> maskRectangle;

  [[nodiscard]] const DisplayObject& o() const { return *object; }
  // The alpha its own content is painted with.
  [[nodiscard]] double contentAlpha() const { return layered ? 1.0 : alpha; }
  // Its bounds in content points.
  [[nodiscard]] Bounds bounds() const { return toContent.map(object->localBounds()); }
  [[nodiscard]] bool imageMask() const {
    return object->mask().has_value() && !maskRectangle.has_value();
  }
};

class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  // False prunes the object and everything in it.
  virtual bool enter(const WalkStep& step) = 0;
  // After everything in an entered object.
  virtual void leave(const WalkStep& step) { (void)step; }
};

// Walks `root` and what is in it, `root` placed at the origin of content points.
void walkVisible(const DisplayObject& root, const WalkOptions& options, WalkVisitor& visitor);

// Whether mask `m` of an object at `toContent` shows content point (x, y): its luminance there
// is above a half (outside the mask's image, or without the image, nothing shows). How a finger
// and the script finder see through a mask.
[[nodiscard]] bool maskShows(ImageStore& images, const Mask& m, const Transform& toContent,
                             double x, double y);

}  // namespace engine
