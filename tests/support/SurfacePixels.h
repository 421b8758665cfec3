#pragma once
// Comparing two image surfaces pixel by pixel, as the render and window tests do.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace testsupport {

// Pixels whose colour channels differ by more than `tolerance` levels between two image surfaces
// (their alpha too when both are ARGB32; RGB24's unused byte is not compared); -1 when their sizes
// differ.
inline int differingPixels(cairo_surface_t* a, cairo_surface_t* b, int tolerance = 0) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return -1;
  const bool alpha = cairo_image_surface_get_format(a) == CAIRO_FORMAT_ARGB32 &&
                     cairo_image_surface_get_format(b) == CAIRO_FORMAT_ARGB32;
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  int n = 0;
  for (int y = 0; y < h; ++y) {
    const auto* ra =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) + y * sa);
    const auto* rb =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) + y * sb);
    for (int x = 0; x < w; ++x) {
      int most = 0;
      for (int shift : {0, 8, 16, 24}) {
        if (shift == 24 && !alpha) break;
        const int ca = static_cast<int>((ra[x] >> shift) & 0xff);
        const int cb = static_cast<int>((rb[x] >> shift) & 0xff);
        most = std::max(most, std::abs(ca - cb));
      }
      n += most > tolerance;
    }
  }
  return n;
}

}  // namespace testsupport
