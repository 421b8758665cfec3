// How the window draws native views and answers clicks on them, painted off screen: the
// shoreline of the region from the installed GSHHG files, pins and their callouts, the plain
// grid (said once) without the data, and web views that hand their address to the browser.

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

// The shoreline's dark blue ink.
bool shore(std::uint32_t p) {
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return r < 0x50 && g < 0x80 && b > 0x80 && b - r > 0x40;
}
bool pinRed(std::uint32_t p) {
  const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return r > 0xb0 && g < 0x50 && b < 0x50;
}

NativeView mapOf(MapRegion region, Bounds bounds = {0, 0, 330, 400}) {
  NativeView v;
  v.id = 7;
  v.kind = NativeViewKind::Map;
  v.bounds = bounds;
  v.region = region;
  return v;
}

TEST(WindowViews, TheMapDrawsTheShoreOfTheRegionItShows) {
  std::ostringstream warnings;
  WindowViews views(kGshhgFolder, &warnings);
  const NativeView britain = mapOf({{54.6, -3.2}, 11.5, 10.5});
  const MapProjection p(britain.region, britain.bounds);
  const Canvas c(views, britain);
  EXPECT_TRUE(views.haveCoastline());
  EXPECT_EQ(warnings.str(), "");
  // Land's End, Dover and the Wash are drawn on the shore; Birmingham and the North Sea are not.
  for (const GeoPoint g :
       {GeoPoint{50.066, -5.715}, GeoPoint{51.127, 1.313}, GeoPoint{52.95, 0.3}}) {
    const ScreenPoint s = p.toScreen(g);
    EXPECT_GT(c.count(s.x, s.y, 4, shore), 0) << g.latitude << ", " << g.longitude;
  }
  for (const GeoPoint g : {GeoPoint{52.486, -1.890}, GeoPoint{56.0, 2.0}}) {
    const ScreenPoint s = p.toScreen(g);
    EXPECT_EQ(c.count(s.x, s.y, 6, shore), 0) << g.latitude << ", " << g.longitude;
  }
  // A city's map at its own scale draws the finer shore where it reaches the view (the Mersey
  // west of Manchester), and open ocean draws none.
  const NativeView city = mapOf({{53.4794, -2.2453}, 0.85, 0.85}, {0, 0, 320, 358});
  const Canvas cc(views, city);
  EXPECT_GT(cc.count(160, 179, 200, shore), 20);
  const NativeView ocean = mapOf({{22.5, -42.5}, 4, 4});
  const Canvas oc(views, ocean);
  EXPECT_EQ(oc.count(165, 200, 200, shore), 0);
}

TEST(WindowViews, AClickedPinShowsItsTitleAndSubtitleUntilAClickElsewhere) {
  std::ostringstream warnings;
  WindowViews views(kGshhgFolder, &warnings);
  NativeView map = mapOf({{53.4794, -2.2453}, 0.85, 0.85}, {0, 0, 320, 358});
  map.markers = {
      {53.4773, -2.2309, "First", "under the second"},
      {53.4773, -2.2309, "Second", "Check me out in the list view for more information!"},
      {53.40, -2.10, "Third", "south-east"}};
  const MapProjection p(map.region, map.bounds);
  const ScreenPoint place = p.toScreen({53.4773, -2.2309});
  {
    const Canvas c(views, map);
    EXPECT_GT(c.count(place.x, place.y - 24, 3, pinRed), 10);
    // Nothing white above the pin yet.
    EXPECT_EQ(c.count(place.x, place.y - 60, 3, [](std::uint32_t q) { return q == 0xffffff; }), 0);
  }
  // Two pins on one place: the click takes the one on top, the last added.
  WindowViews::Click click = views.click(map, place.x, place.y - 24);
  EXPECT_TRUE(click.redraw);
  EXPECT_FALSE(click.openUrl);
  EXPECT_EQ(views.chosenMarker(map.id), 1u);
  {
    const Canvas c(views, map);
    EXPECT_GT(c.count(place.x, place.y - 55, 3, [](std::uint32_t q) { return q == 0xffffff; }), 20)
        << "the callout stands over the pin";
  }
  // The needle takes a click too; the same pin again changes nothing.
  EXPECT_FALSE(views.click(map, place.x, place.y - 8).redraw);
  const ScreenPoint third = p.toScreen({53.40, -2.10});
  views.click(map, third.x, third.y - 24);
  EXPECT_EQ(views.chosenMarker(map.id), 2u);
  EXPECT_TRUE(views.click(map, 10, 340).redraw);
  EXPECT_FALSE(views.chosenMarker(map.id));
}

TEST(WindowViews, WithoutTheDataSetTheMapIsAGridWithPinsSaidOnce) {
  std::ostringstream warnings;
  WindowViews views("/nonexistent/gshhg", &warnings);
  NativeView map = mapOf({{53.4794, -2.2453}, 0.85, 0.85}, {0, 0, 320, 358});
  map.markers = {{53.4794, -2.2453, "Centre", ""}};
  {
    const Canvas c(views, map);
    EXPECT_GT(c.count(160, 179 - 24, 3, pinRed), 10);
  }
  const NativeView wide = mapOf({{54.6, -3.2}, 11.5, 10.5});
  const Canvas c2(views, wide);  // another resolution, still missing: no second line
  EXPECT_FALSE(views.haveCoastline());
  const std::string said = warnings.str();
  EXPECT_NE(said.find("no coastline data"), std::string::npos) << said;
  EXPECT_NE(said.find("/nonexistent/gshhg"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  // No shore is drawn over the plain ground.
  EXPECT_EQ(c2.count(165, 200, 160, shore), 0);
}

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
