/*
 * Maps an image's bounds to whole device pixels and keeps copies of images already scaled to such
 * sizes, keyed by source surface, width and height. A request is answered from the map if it can
 * be; otherwise a copy is drawn, measured for its opaque and even parts, and stored with its byte
 * count and frame number. The end of a frame advances that number, and copies leave by age or to
 * make room for new ones.
 */
#include "engine/render/ScaledImageCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/OpaqueInterior.h"

namespace engine {

std::optional<cairo_rectangle_int_t> pixelBox(const Transform& toDevice, const Bounds& b) {
  if (toDevice.sx <= 0 || toDevice.sy <= 0) return std::nullopt;
  // Halves go up: an image from 10.4 to 20.5 covers pixels 10 up to 21, and a neighbour starting
  // at 20.5 begins at 21.
  const auto edge = [](double v) { return std::floor(v + 0.5); };
  const double x0 = edge(toDevice.mapX(b.xMin)), x1 = edge(toDevice.mapX(b.xMax));
  const double y0 = edge(toDevice.mapY(b.yMin)), y1 = edge(toDevice.mapY(b.yMax));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return cairo_rectangle_int_t{static_cast<int>(x0), static_cast<int>(y0),
                               static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

ScaledImageCache::~ScaledImageCache() {
  // For an image kept at its own size this drops only the cache's reference.
  for (auto& [key, c] : copies_) cairo_surface_destroy(c.image.surface);
}

const ScaledImage* ScaledImageCache::scaled(cairo_surface_t* source, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{source, width, height};
  if (auto it = copies_.find(key); it != copies_.end()) {
    // Being asked for is what keeps a copy young for endFrame and evictOldest.
    it->second.lastFrame = frame_;
    return &it->second.image;
  }
  // Drawn at its own size, the image is its own copy: it is shared, which costs no pixels and no
  // time (a launch image is the size of the screen, and copying it delayed the first frame).
  if (width == cairo_image_surface_get_width(source) &&
      height == cairo_image_surface_get_height(source)) {
    // The zero bytes matter on removal too, as the same number is subtracted from the total then.
    Copy& copy = copies_[key];
    copy = Copy{{cairo_surface_reference(source), opaqueInterior(source), evenColumns(source),
                 evenRows(source)},
                0,
                frame_};
    return &copy.image;
  }
  const cairo_format_t format = cairo_image_surface_get_format(source);
  const std::size_t bytes = static_cast<std::size_t>(cairo_format_stride_for_width(format, width)) *
                            static_cast<std::size_t>(height);
  // At four bytes a pixel, 4096 x 2048 is exactly the limit and still passes.
  if (bytes > kLargestBytes) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(format, width, height);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    return nullptr;
  }
  const double pw = cairo_image_surface_get_width(source);
  const double ph = cairo_image_surface_get_height(source);
  cairo_t* cr = cairo_create(out);
  cairo_scale(cr, width / pw, height / ph);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Without padding, the filter would mix transparent pixels from beyond the source into the
  // copy's edges.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  while (bytes_ + bytes > kBudgetBytes && !copies_.empty()) evictOldest();
  Copy& copy = copies_[key];
  copy = Copy{{out, opaqueInterior(out), evenColumns(out), evenRows(out)}, bytes, frame_};
  bytes_ += bytes;
  return &copy.image;
}

void ScaledImageCache::endFrame() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    // A copy last used in frame 10 stays through frame 130 and goes when the count reaches 131.
    if (frame_ - it->second.lastFrame > kFramesKept) {
      bytes_ -= it->second.bytes;
      cairo_surface_destroy(it->second.image.surface);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

// The map must not be empty, since the entry found is used unchecked.
void ScaledImageCache::evictOldest() {
  auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
    return a.second.lastFrame < b.second.lastFrame;
  });
  bytes_ -= oldest->second.bytes;
  cairo_surface_destroy(oldest->second.image.surface);
  copies_.erase(oldest);
}

}  // namespace engine
