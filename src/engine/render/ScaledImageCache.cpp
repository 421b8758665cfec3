#include "engine/render/ScaledImageCache.h"

#include <algorithm>

namespace engine {

ScaledImageCache::~ScaledImageCache() {
  for (auto& [key, c] : copies_) cairo_surface_destroy(c.surface);
}

cairo_surface_t* ScaledImageCache::scaled(cairo_surface_t* source, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{source, width, height};
  if (auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastFrame = frame_;
    return it->second.surface;
  }
  const cairo_format_t format = cairo_image_surface_get_format(source);
  const std::size_t bytes = static_cast<std::size_t>(cairo_format_stride_for_width(format, width)) *
                            static_cast<std::size_t>(height);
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
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  while (bytes_ + bytes > kBudgetBytes && !copies_.empty()) evictOldest();
  copies_[key] = Copy{out, bytes, frame_};
  bytes_ += bytes;
  return out;
}

void ScaledImageCache::endFrame() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (frame_ - it->second.lastFrame > kFramesKept) {
      bytes_ -= it->second.bytes;
      cairo_surface_destroy(it->second.surface);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

void ScaledImageCache::evictOldest() {
  auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
    return a.second.lastFrame < b.second.lastFrame;
  });
  bytes_ -= oldest->second.bytes;
  cairo_surface_destroy(oldest->second.surface);
  copies_.erase(oldest);
}

}  // namespace engine
