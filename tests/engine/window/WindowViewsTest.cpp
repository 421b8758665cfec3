// How the window answers clicks on native views: web views hand their address to the browser
// (maps draw and take their touches as the engine does everywhere: tests/engine/render).

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "engine/geo/MapProjection.h"
#include "engine/window/WindowViews.h"

namespace engine {
namespace {

// A view drawn on a surface of its own size, one pixel per point, at the origin.
class Canvas {
 public:
  Canvas(WindowViews& views, const NativeView& v) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(v.bounds.xMax),
                                          static_cast<int>(v.bounds.yMax));
    cairo_t* cr = cairo_create(surface_);
    views.draw(cr, v);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() { cairo_surface_destroy(surface_); }

  [[nodiscard]] std::uint32_t at(double x, double y) const {
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    if (ix < 0 || iy < 0 || ix >= cairo_image_surface_get_width(surface_) ||
        iy >= cairo_image_surface_get_height(surface_))
      return 0xffffff;  // off the canvas counts as blank
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface_) + iy * cairo_image_surface_get_stride(surface_));
    return row[ix] & 0xffffff;
  }
  // How many pixels within `r` of (x, y) satisfy `test`.
  [[nodiscard]] int count(double x, double y, double r,
                          const std::function<bool(std::uint32_t)>& test) const {
    int n = 0;
    for (double dy = -r; dy <= r; ++dy) {
      for (double dx = -r; dx <= r; ++dx) n += test(at(x + dx, y + dy)) ? 1 : 0;
    }
    return n;
  }

 private:
  cairo_surface_t* surface_;
};

TEST(WindowViews, AClickOnAWebViewOpensItsAddress) {
  WindowViews views;
  NativeView web;
  web.id = 3;
  web.kind = NativeViewKind::Web;
  web.url = "http://127.0.0.1:8080/brevio/brevio-post.php";
  web.bounds = {0, 20, 320, 430};
  web.notes = {"If the page does not load, please", "check your internet connection",
               "and try again."};
  const Canvas c(views, web);
  // A white page with ink in its middle (the notes) and at its top (the address).
  EXPECT_EQ(c.at(5, 100), 0xffffffu);
  EXPECT_GT(c.count(160, 225, 20, [](std::uint32_t q) { return q != 0xffffff; }), 20);
  EXPECT_GT(c.count(160, 40, 8, [](std::uint32_t q) { return q != 0xffffff; }), 5);
  const WindowViews::Click click = views.click(web, 160, 200);
  ASSERT_TRUE(click.openUrl);
  EXPECT_EQ(*click.openUrl, web.url);
}

}  // namespace
}  // namespace engine
