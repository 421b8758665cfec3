// The window's map callout keeps its proportions on a screen that stretches content points
// more in height than in width, as the iPad3's does.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/geo/MapProjection.h"
#include "engine/native/Native.h"
#include "engine/render/MapDrawing.h"

namespace {

struct PixelBox {
  int width = 0, height = 0;
};

// The callout's white box on a black surface: its widest row and tallest column of white.
PixelBox whiteBox(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const auto white = [&](int x, int y) {
    const auto p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xffffff;
    return p == 0xffffff;
  };
  PixelBox box;
  for (int y = 0; y < h; ++y) {
    int run = 0;
    for (int x = 0; x < w; ++x) run += white(x, y);
    box.width = std::max(box.width, run);
  }
  for (int x = 0; x < w; ++x) {
    int run = 0;
    for (int y = 0; y < h; ++y) run += white(x, y);
    box.height = std::max(box.height, run);
  }
  return box;
}

PixelBox calloutPixels(double xScale, double yScale) {
  engine::NativeView map;
  map.kind = engine::NativeViewKind::Map;
  map.bounds = {0, 0, 320, 240};
  map.region = {{53.48, -2.23}, 0.2, 0.2};
  map.markers.push_back({53.46, -2.23, "Studio", ""});
  map.callout = 0;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(320 * xScale),
                                                  static_cast<int>(240 * yScale));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, xScale, yScale);
  engine::drawMapCallout(cr, map);
  cairo_destroy(cr);
  const PixelBox box = whiteBox(s);
  cairo_surface_destroy(s);
  return box;
}

TEST(MapCallout, KeepsItsProportionsOnAStretchedScreen) {
  const PixelBox square = calloutPixels(4, 4);
  ASSERT_GT(square.width, 0);
  ASSERT_GT(square.height, 0);
  const double aspect = static_cast<double>(square.width) / square.height;
  for (const double stretch : {4.8, 3.6}) {
    SCOPED_TRACE(stretch);
    const PixelBox box = calloutPixels(4, stretch);
    EXPECT_NEAR(static_cast<double>(box.width) / box.height, aspect, aspect * 0.03);
    EXPECT_NEAR(box.width, square.width, 2) << "as wide as on a square screen";
  }
}

}  // namespace
