#include "engine/window/PixelShift.h"

#include <cstddef>
#include <cstring>

namespace engine {

std::vector<cairo_rectangle_int_t> stepOrder(const cairo_region_t* area, int dx, int dy,
                                             int width, int height) {
  std::vector<cairo_rectangle_int_t> out;
  if (dx != 0 && dy != 0) return out;
  const cairo_rectangle_int_t frame{0, 0, width, height};
  const cairo_rectangle_int_t sources{dx, dy, width, height};
  cairo_region_t* to = cairo_region_copy(area);
  cairo_region_intersect_rectangle(to, &frame);
  cairo_region_intersect_rectangle(to, &sources);
  // A region's rectangles come band by band from the top, left to right within a band. A step
  // down reads above what it writes: the bands from the bottom first; a step right reads to the
  // left: a band's rectangles from the right first. Across bands a step across cannot reach,
  // within a band a step down cannot.
  const int n = cairo_region_num_rectangles(to);
  const bool backwards = dx > 0 || dy > 0;
  out.resize(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k)
    cairo_region_get_rectangle(to, backwards ? n - 1 - k : k, &out[static_cast<std::size_t>(k)]);
  cairo_region_destroy(to);
  return out;
}

void shiftPixels(unsigned char* pixels, int pitch, int width, int height,
                 const cairo_region_t* area, int dx, int dy) {
  for (const cairo_rectangle_int_t& r : stepOrder(area, dx, dy, width, height)) {
    const std::size_t bytes = static_cast<std::size_t>(r.width) * 4;
    // Within a rectangle, a step down takes its rows from the bottom up.
    for (int j = 0; j < r.height; ++j) {
      const int y = dy > 0 ? r.y + r.height - 1 - j : r.y + j;
      unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
      const unsigned char* from = pixels + static_cast<std::ptrdiff_t>(y - dy) * pitch;
      std::memmove(row + static_cast<std::ptrdiff_t>(r.x) * 4,
                   from + static_cast<std::ptrdiff_t>(r.x - dx) * 4, bytes);
    }
  }
}

}  // namespace engine
