#pragma once
// Copies of images scaled once to the whole-pixel size they are drawn at on the screen. An
// image drawn axis-aligned is then a plain copy of pixels each frame instead of a filtered
// resampling of its larger resolution variant, which on a big screen is most of a frame's cost.
// Copies not drawn for a while, and the oldest beyond a memory budget, are let go.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/display/Transform.h"
#include "engine/render/EvenStretches.h"

namespace engine {

// A copy, where it is wholly opaque and where it is one colour along rows or columns, in its
// own pixels.
struct ScaledImage {
  cairo_surface_t* surface = nullptr;
  std::vector<cairo_rectangle_int_t> opaque;
  Stretch evenColumns;  // each row is one colour over these columns
  Stretch evenRows;     // each column is one colour over these rows
};

// The whole device pixels an axis-aligned image of local bounds `b` is drawn on, its edges rounded
// to the nearest pixel so that images that meet share their edge; nothing when `toDevice`
// mirrors it or it is thinner than a pixel, and it is then left to the filter.
[[nodiscard]] std::optional<cairo_rectangle_int_t> pixelBox(const Transform& toDevice,
                                                            const Bounds& b);

class ScaledImageCache {
 public:
  ScaledImageCache() = default;
  ScaledImageCache(const ScaledImageCache&) = delete;
  ScaledImageCache& operator=(const ScaledImageCache&) = delete;
  ~ScaledImageCache();

  // `source` scaled to `width` x `height` pixels with a good filter, owned by the cache and kept
  // at least until the frame ends (at its own size, `source` itself, shared and counted as no
  // bytes against the budget); nullptr for a size too large to keep.
  [[nodiscard]] const ScaledImage* scaled(cairo_surface_t* source, int width, int height);
  // Ends a frame: copies unused for `kFramesKept` frames are let go.
  void endFrame();

  static constexpr std::uint64_t kFramesKept = 120;
  static constexpr std::size_t kBudgetBytes = std::size_t{128} << 20;
  static constexpr std::size_t kLargestBytes = std::size_t{32} << 20;

 private:
  struct Copy {
    ScaledImage image;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };
  using Key = std::tuple<const cairo_surface_t*, int, int>;
  void evictOldest();

  std::map<Key, Copy> copies_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
