#include "engine/render/EvenStretches.h"

#include <cstdint>
#include <cstring>
#include <optional>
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

// An image's pixels as 32-bit words, flushed; nullopt for formats other than RGB24 and ARGB32 or
// an empty image.
struct Pixels {
  int w = 0, h = 0, stride = 0;
  const unsigned char* data = nullptr;
  std::uint32_t bits = 0;  // the bits of a pixel that show
  [[nodiscard]] const std::uint32_t* row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
  }
};

std::optional<Pixels> pixelsOf(cairo_surface_t* s) {
  const cairo_format_t f = cairo_image_surface_get_format(s);
  Pixels p{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
           cairo_image_surface_get_stride(s), nullptr, shownBits(s)};
  if ((f != CAIRO_FORMAT_RGB24 && f != CAIRO_FORMAT_ARGB32) || p.w <= 0 || p.h <= 0) {
    return std::nullopt;
  }
  cairo_surface_flush(s);
  p.data = cairo_image_surface_get_data(s);
  return p;
}

}  // namespace

Stretch evenColumns(cairo_surface_t* s) {
  const auto p = pixelsOf(s);
  if (!p) return {};
  std::vector<char> same(static_cast<std::size_t>(p->w), 1);
  same[0] = 0;
  for (int y = 0; y < p->h; ++y) {
    const std::uint32_t* row = p->row(y);
    for (int x = 1; x < p->w; ++x) {
      if (((row[x] ^ row[x - 1]) & p->bits) != 0) same[static_cast<std::size_t>(x)] = 0;
    }
  }
  return longestRun(same);
}

Stretch evenRows(cairo_surface_t* s) {
  const auto p = pixelsOf(s);
  if (!p) return {};
  std::vector<char> same(static_cast<std::size_t>(p->h), 0);
  for (int y = 1; y < p->h; ++y) {
    const std::uint32_t* row = p->row(y);
    const std::uint32_t* above = p->row(y - 1);
    bool alike = true;
    for (int x = 0; x < p->w && alike; ++x) alike = ((row[x] ^ above[x]) & p->bits) == 0;
    same[static_cast<std::size_t>(y)] = alike ? 1 : 0;
  }
  return longestRun(same);
}

}  // namespace engine
