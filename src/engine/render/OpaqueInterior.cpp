#include "engine/render/OpaqueInterior.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// Each row's longest run of opaque pixels, [left, right).
struct Run {
  int left = 0, right = 0;
};

// The largest rectangle within the runs of rows [top, bottom).
cairo_rectangle_int_t largest(const std::vector<Run>& runs, int top, int bottom) {
  cairo_rectangle_int_t best{0, 0, 0, 0};
  long bestArea = 0;
  for (int a = top; a < bottom; ++a) {
    int left = runs[a].left, right = runs[a].right;
    for (int b = a; b < bottom && right > left; ++b) {
      left = std::max(left, runs[b].left);
      right = std::min(right, runs[b].right);
      const long area = static_cast<long>(right - left) * (b - a + 1);
      if (right > left && area > bestArea) {
        bestArea = area;
        best = {left, a, right - left, b - a + 1};
      }
    }
  }
  return best;
}

}  // namespace

std::vector<cairo_rectangle_int_t> opaqueInterior(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  if (w <= 0 || h <= 0) return {};
  const cairo_format_t format = cairo_image_surface_get_format(s);
  if (format == CAIRO_FORMAT_RGB24) return {{0, 0, w, h}};
  if (format != CAIRO_FORMAT_ARGB32) return {};
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<Run> runs(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
    Run best, now;
    for (int x = 0; x < w; ++x) {
      if ((row[x] >> 24) != 0xff) {
        now.left = x + 1;
        continue;
      }
      now.right = x + 1;
      if (now.right - now.left > best.right - best.left) best = now;
    }
    runs[static_cast<std::size_t>(y)] = best;
  }
  // The largest rectangle, then the largest above and below it: a rounded box is its middle
  // band and two narrower bands nearer its corners.
  std::vector<cairo_rectangle_int_t> out;
  const cairo_rectangle_int_t middle = largest(runs, 0, h);
  if (middle.width == 0) return out;
  // Bands thinner than this cost more to draw apart than they save.
  constexpr long kSmallest = 256;
  const cairo_rectangle_int_t above = largest(runs, 0, middle.y);
  if (static_cast<long>(above.width) * above.height >= kSmallest) out.push_back(above);
  out.push_back(middle);
  const cairo_rectangle_int_t below = largest(runs, middle.y + middle.height, h);
  if (static_cast<long>(below.width) * below.height >= kSmallest) out.push_back(below);
  return out;
}

}  // namespace engine
