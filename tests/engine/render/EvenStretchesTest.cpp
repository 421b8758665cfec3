// The stretches of an image that look the same moved along themselves: a wrong one would leave
// stale pixels on screen after a slide.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/EvenStretches.h"

namespace engine {
namespace {

// A w x h surface of `format` with pixel (x, y) from `pixel`.
cairo_surface_t* surfaceOf(cairo_format_t format, int w, int h,
                           const std::function<std::uint32_t(int, int)>& pixel) {
  cairo_surface_t* s = cairo_image_surface_create(format, w, h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
  }
  cairo_surface_mark_dirty(s);
  return s;
}

TEST(EvenStretches, FoundWhereEveryRowOrColumnIsOneColour) {
  struct Case {
    const char* what;
    cairo_format_t format;
    int w, h;
    std::function<std::uint32_t(int, int)> pixel;
    Stretch columns, rows;
  };
  const auto grey = [](int v) {
    const auto c = static_cast<std::uint32_t>(v & 0xff);
    return 0xff000000u | c << 16 | c << 8 | c;
  };
  const std::vector<Case> cases = {
      {"one colour",
       CAIRO_FORMAT_ARGB32,
       6,
       4,
       [](int, int) { return 0xff336699u; },
       {0, 6},
       {0, 4}},
      {"a gradient from top to bottom",
       CAIRO_FORMAT_ARGB32,
       6,
       4,
       [&](int, int y) { return grey(40 * y); },
       {0, 6},
       {}},
      {"a gradient from left to right",
       CAIRO_FORMAT_ARGB32,
       6,
       4,
       [&](int x, int) { return grey(40 * x); },
       {},
       {0, 4}},
      {"a gradient with a border column at each side",
       CAIRO_FORMAT_ARGB32,
       8,
       4,
       [&](int x, int y) { return x == 0 || x == 7 ? grey(0) : grey(30 * y + 10); },
       {1, 7},
       {}},
      {"one pixel unlike its row",
       CAIRO_FORMAT_ARGB32,
       8,
       3,
       [&](int x, int y) { return x == 5 && y == 2 ? grey(1) : grey(9 * y); },
       {0, 5},
       {}},
      {"a longer stretch after a shorter one",
       CAIRO_FORMAT_ARGB32,
       10,
       2,
       [&](int x, int y) { return x < 3    ? grey(y)
                                  : x == 3 ? grey(200)
                                           : grey(7 * y); },
       {4, 10},
       {}},
      {"alpha alone differs",
       CAIRO_FORMAT_ARGB32,
       4,
       2,
       [](int x, int) { return x < 2 ? 0xff000000u : 0x80000000u; },
       {0, 2},
       {0, 2}},
      {"the unused byte of a pixel without alpha is not looked at",
       CAIRO_FORMAT_RGB24,
       4,
       2,
       [](int x, int) { return (x % 2 ? 0xff000000u : 0u) | 0x123456u; },
       {0, 4},
       {0, 2}},
      {"a checkerboard",
       CAIRO_FORMAT_ARGB32,
       4,
       4,
       [&](int x, int y) { return grey((x + y) % 2 * 255); },
       {},
       {}},
      {"a single column", CAIRO_FORMAT_ARGB32, 1, 3, [&](int, int y) { return grey(y); }, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_surface_t* s = surfaceOf(c.format, c.w, c.h, c.pixel);
    const Stretch cols = evenColumns(s), rows = evenRows(s);
    EXPECT_EQ(cols.empty(), c.columns.empty());
    if (!c.columns.empty()) {
      EXPECT_EQ(cols.from, c.columns.from);
      EXPECT_EQ(cols.to, c.columns.to);
    }
    EXPECT_EQ(rows.empty(), c.rows.empty());
    if (!c.rows.empty()) {
      EXPECT_EQ(rows.from, c.rows.from);
      EXPECT_EQ(rows.to, c.rows.to);
    }
    cairo_surface_destroy(s);
  }
}

}  // namespace
}  // namespace engine
