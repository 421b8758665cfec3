#pragma once
// What one frame of the display tree puts on screen, object by object, without drawing it:
// where each drawn object lands in device pixels, what it looks like, and which pixels it
// covers fully. Two surveys tell which pixels can differ between their frames; one survey tells
// which objects a later opaque rectangle hides, so that they need not be painted at all.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/display/Display.h"
#include "engine/render/LayoutCache.h"

namespace engine {

class FrameSurvey {
 public:
  FrameSurvey() = default;
  FrameSurvey(const FrameSurvey&) = delete;
  FrameSurvey& operator=(const FrameSurvey&) = delete;
  ~FrameSurvey();
  void swap(FrameSurvey& o) noexcept;

  // Where a mask is a plain rectangle, in the masked object's coordinates (the painter shows
  // such masks as clips, so they narrow what lies under them); nothing for other masks.
  using MaskRect = std::function<std::optional<Bounds>(const Mask&)>;

  // Walks `display` as the painter does, with the same culling. `layouts` lays out the texts
  // for their ink extents.
  void take(const Display& display, LayoutCache& layouts, const MaskRect& maskRect);

  // The pixels, whole, whose colour can differ between the frame of `before` and this one.
  // The caller destroys the region.
  [[nodiscard]] cairo_region_t* changedSince(const FrameSurvey& before) const;
  // Objects that later opaque rectangles hide entirely.
  [[nodiscard]] bool hidden(const DisplayObject* o) const { return hidden_.contains(o); }
  // The pixels under no opaque rectangle: where the black ground shows. The caller destroys it.
  [[nodiscard]] cairo_region_t* uncovered(int pixelWidth, int pixelHeight) const;

 private:
  struct Item {
    const DisplayObject* object = nullptr;
    ObjectKind kind = ObjectKind::Rect;
    Transform toDevice;       // the object's coordinates to device pixels
    Bounds cull;              // content points: the clips and masks over it
    double shownAlpha = 1;    // every alpha over it, layers included
    std::uint64_t look = 0;   // its own content: colours, file, text and style
    std::uint64_t masks = 0;  // the image masks over it
    double sizeW = 0, sizeH = 0;
    cairo_rectangle_int_t extent{};  // the pixels painting it may touch
    cairo_rectangle_int_t opaque{};  // the pixels it covers fully; empty when none
    [[nodiscard]] bool looksLike(const Item& o) const;
  };
  void walk(const DisplayObject& o, const Transform& parent, double alpha, double shown,
            const Bounds& cull, bool inLayer, std::uint64_t masks);
  void addLeaf(const DisplayObject& o, const Transform& t, double alpha, double shown,
               const Bounds& cull, bool inLayer, std::uint64_t masks);

  LayoutCache* layouts_ = nullptr;
  const MaskRect* maskRect_ = nullptr;
  Transform screen_;  // content points to device pixels
  std::vector<Item> items_;
  std::unordered_set<const DisplayObject*> hidden_;
  cairo_region_t* covered_ = nullptr;  // the pixels opaque rectangles cover
};

}  // namespace engine
