#include "engine/render/EvenStretches.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The bits of a pixel that show: all four channels, or only the colour without alpha.
std::uint32_t shownBits(cairo_surface_t* s) {
  return cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? 0x00ffffffu : 0xffffffffu;
}

// The longest run of true in `same` (same[i]: item i looks like item i - 1), as the items it
// joins.
Stretch longestRun(const std::vector<char>& same) {
  Stretch best, now;
  for (int i = 1; i < static_cast<int>(same.size()); ++i) {
    if (!same[static_cast<std::size_t>(i)]) {
      now.from = i;
      continue;
    }
    now.to = i + 1;
    if (now.to - now.from > best.to - best.from) best = now;
  }
  return best.to - best.from >= 2 ? best : Stretch{};
}

bool readable(cairo_surface_t* s) {
  const cairo_format_t f = cairo_image_surface_get_format(s);
  return (f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32) &&
         cairo_image_surface_get_width(s) > 0 && cairo_image_surface_get_height(s) > 0;
}

}  // namespace

Stretch evenColumns(cairo_surface_t* s) {
  if (!readable(s)) return {};
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const std::uint32_t bits = shownBits(s);
  std::vector<char> same(static_cast<std::size_t>(w), 1);
  same[0] = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = 1; x < w; ++x) {
      if (((row[x] ^ row[x - 1]) & bits) != 0) same[static_cast<std::size_t>(x)] = 0;
    }
  }
  return longestRun(same);
}

Stretch evenRows(cairo_surface_t* s) {
  if (!readable(s)) return {};
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const std::uint32_t bits = shownBits(s);
  std::vector<char> same(static_cast<std::size_t>(h), 0);
  for (int y = 1; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
    const auto* above =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y - 1) * stride);
    bool alike = true;
    for (int x = 0; x < w && alike; ++x) alike = ((row[x] ^ above[x]) & bits) == 0;
    same[static_cast<std::size_t>(y)] = alike ? 1 : 0;
  }
  return longestRun(same);
}

}  // namespace engine
