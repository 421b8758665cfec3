// Native web views and map views as the headless backend keeps them: every request in the
// platform log, ids that stay valid until removal, views that follow a display object, and
// what screenshots show for them.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/automation/TreeDump.h"
#include "engine/core/Engine.h"
#include "engine/geo/MapProjection.h"
#include "engine/json/Json.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

using testsupport::TestEngine;

// The log lines recorded since `from`.
std::vector<std::string> since(const Native& n, std::size_t from) {
  return {n.log().begin() + static_cast<std::ptrdiff_t>(from), n.log().end()};
}

TEST(NativeViews, AWebViewIsRecordedWithItsAddressPlaceAndAlpha) {
  TestEngine e;
  Native& n = e->native();
  const std::size_t start = n.log().size();
  const NativeViewId id =
      n.createWebView("http://127.0.0.1:8080/brevio/brevio-post.php", {0, 500, 320, 910}, 1,
                      {"If the page does not load, please", "try again."});
  n.setViewBounds(id, {0, 20, 320, 430});
  n.setViewBounds(id, {0, 20, 320, 430});  // unchanged: nothing new
  n.setViewAlpha(id, 0.25);
  n.setViewAlpha(id, 7);  // clamped
  n.removeView(id);
  EXPECT_EQ(
      since(n, start),
      (std::vector<std::string>{
          R"({"request":"webView","id":1,"url":"http://127.0.0.1:8080/brevio/brevio-post.php",)"
          R"("bounds":[0,500,320,410],"alpha":1,)"
          R"("notes":["If the page does not load, please","try again."]})",
          R"({"request":"webViewBounds","id":1,"bounds":[0,20,320,410]})",
          R"({"request":"webViewAlpha","id":1,"alpha":0.25})",
          R"({"request":"webViewAlpha","id":1,"alpha":1})",
          R"({"request":"webViewRemoved","id":1})",
      }));
  EXPECT_TRUE(n.views().empty());
}

TEST(NativeViews, AMapIsRecordedWithEveryMarker) {
  TestEngine e;
  Native& n = e->native();
  const std::size_t start = n.log().size();
  const NativeViewId id = n.createMapView({0, 64, 320, 422});
  n.setMapType(id, MapType::Normal);
  n.setShowsUserLocation(id, true);
  n.setMapRegion(id, {{53.4794, -2.2453}, 0.85, 0.85});
  n.setMapCentre(id, {53.4794, -2.2453});
  n.addMapMarker(id, {53.47731, -2.23094, "Studio \"A\"", "Check the list"});
  n.addMapMarker(id, {53.47731, -2.23094, "Same place", ""});
  const NativeView* v = n.view(id);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->kind, NativeViewKind::Map);
  EXPECT_TRUE(v->showsUserLocation);
  EXPECT_EQ(v->markers.size(), 2u);
  EXPECT_DOUBLE_EQ(v->region.latitudeSpan, 0.85);
  n.removeView(id);
  EXPECT_EQ(
      since(n, start),
      (std::vector<std::string>{
          R"({"request":"mapView","id":1,"bounds":[0,64,320,358],"alpha":1})",
          R"({"request":"mapType","id":1,"type":"normal"})",
          R"({"request":"mapUserLocation","id":1,"on":true})",
          R"({"request":"mapRegion","id":1,"latitude":53.4794,"longitude":-2.2453,"latitudeSpan":0.85,"longitudeSpan":0.85})",
          R"({"request":"mapCentre","id":1,"latitude":53.4794,"longitude":-2.2453})",
          R"({"request":"mapMarker","id":1,"latitude":53.47731,"longitude":-2.23094,"title":"Studio \"A\"","subtitle":"Check the list"})",
          R"({"request":"mapMarker","id":1,"latitude":53.47731,"longitude":-2.23094,"title":"Same place","subtitle":""})",
          R"({"request":"mapViewRemoved","id":1})",
      }));
}

TEST(NativeViews, CallsWithAGoneOrWrongIdDoNothing) {
  TestEngine e;
  Native& n = e->native();
  const NativeViewId web = n.createWebView("http://a.example/", {0, 0, 10, 10});
  const NativeViewId map = n.createMapView({0, 0, 10, 10});
  n.removeView(map);
  const std::size_t start = n.log().size();
  // A lookup answered after its map went, map calls on a web view, and unknown ids.
  n.addMapMarker(map, {1, 2, "late", ""});
  n.setMapRegion(map, {{1, 2}, 3, 4});
  n.removeView(map);
  n.addMapMarker(web, {1, 2, "wrong view", ""});
  n.setShowsUserLocation(web, true);
  n.setViewAlpha(999, 0.5);
  n.followObject(999, e->display().newRect(nullptr, 5, 5));
  EXPECT_TRUE(since(n, start).empty());
  ASSERT_EQ(n.views().size(), 1u);
  EXPECT_TRUE(n.views()[0].markers.empty());
  // Ids are never used again.
  const NativeViewId next = n.createMapView({0, 0, 10, 10});
  EXPECT_NE(next, map);
  EXPECT_NE(next, web);
}

TEST(NativeViews, TheTopmostShownViewIsTheOneUnderAPoint) {
  TestEngine e;
  Native& n = e->native();
  const NativeViewId below = n.createMapView({0, 0, 100, 100});
  const NativeViewId above = n.createWebView("http://a.example/", {50, 50, 150, 150});
  EXPECT_EQ(n.viewAt(75, 75)->id, above);
  EXPECT_EQ(n.viewAt(25, 25)->id, below);
  EXPECT_EQ(n.viewAt(200, 200), nullptr);
  n.setViewAlpha(above, 0);  // a faded-out view is not hit
  EXPECT_EQ(n.viewAt(75, 75)->id, below);
}

TEST(NativeViews, AViewFollowsItsAnchorThroughSlidesAndFades) {
  TestEngine e;
  Native& n = e->native();
  Display& d = e->display();
  auto group = d.newGroup();
  auto anchor = d.newRect(group.get(), 320, 410);
  anchor->setAnchor(0, 0);
  anchor->setY(20);
  anchor->setVisible(false);  // an invisible stand-in serves
  group->setY(480);
  const NativeViewId id = n.createWebView("http://a.example/", {0, 0, 1, 1});
  n.followObject(id, anchor);
  EXPECT_DOUBLE_EQ(n.view(id)->bounds.yMin, 500);
  EXPECT_DOUBLE_EQ(n.view(id)->bounds.height(), 410);

  // The group slides up by 480 points over 250 ms and fades in: the view goes with it, frame by
  // frame, and rests where the group rests.
  group->setAlpha(0);
  e->tweens().to(group, TweenParams{Ms{250}, Ms{0}, Easing::Linear, std::nullopt, 0.0, std::nullopt,
                                    std::nullopt, 1.0, nullptr});
  e->runtime().advance(Ms{125});
  const double midway = n.view(id)->bounds.yMin;
  EXPECT_GT(midway, 20);
  EXPECT_LT(midway, 500);
  EXPECT_GT(n.view(id)->alpha, 0);
  EXPECT_LT(n.view(id)->alpha, 1);
  e->runtime().advance(Ms{200});
  EXPECT_DOUBLE_EQ(n.view(id)->bounds.yMin, 20);
  EXPECT_DOUBLE_EQ(n.view(id)->alpha, 1);

  // Once the anchor is gone the view stays put until its owner removes it.
  group->removeSelf();
  group.reset();
  anchor.reset();
  e->runtime().advance(Ms{100});
  ASSERT_NE(n.view(id), nullptr);
  EXPECT_DOUBLE_EQ(n.view(id)->bounds.yMin, 20);
  n.removeView(id);
  e->runtime().advance(Ms{100});
  EXPECT_TRUE(n.views().empty());
}

TEST(NativeViews, TheTreeDumpListsTheViewsWithTheirMarkers) {
  TestEngine e;
  Native& n = e->native();
  n.createWebView("http://a.example/post", {0, 20, 320, 430}, 0.5);
  const NativeViewId map = n.createMapView({0, 64, 320, 422});
  n.setShowsUserLocation(map, true);
  n.setMapRegion(map, {{53.4794, -2.2453}, 0.85, 0.85});
  n.addMapMarker(map, {53.47731, -2.23094, "Studio", "Check the list"});
  // The pin's head stands its height above the place; once tapped, its callout is open.
  const ScreenPoint place =
      MapProjection(n.view(map)->region, n.view(map)->bounds).toScreen({53.47731, -2.23094});
  char head[64];
  std::snprintf(head, sizeof head, "[%.6g,%.6g]", place.x, place.y - kPinHeight);
  for (const bool tapped : {false, true}) {
    if (tapped) {
      n.touchMap(TouchPhase::Began, place.x, place.y - kPinHeight, 1);
      n.touchMap(TouchPhase::Ended, place.x, place.y - kPinHeight, 1);
    }
    const std::string dump = dumpTree(e->display(), n);
    ASSERT_TRUE(decodeJson(dump).ok()) << dump;
    const std::string views = dump.substr(dump.find("\"nativeViews\":"));
    EXPECT_EQ(views,
              R"("nativeViews":[{"id":1,"kind":"web","url":"http://a.example/post",)"
              R"("bounds":[0,20,320,410],"alpha":0.5},)"
              R"({"id":2,"kind":"map","bounds":[0,64,320,358],"alpha":1,"userLocation":true,)"
              R"("region":[53.4794,-2.2453,0.85,0.85],"markers":[{"latitude":53.47731,)"
              R"("longitude":-2.23094,"title":"Studio","subtitle":"Check the list"}],)" +
                  std::string("\"pins\":[") + head + "]" + (tapped ? ",\"callout\":0" : "") +
                  "}]}");
  }
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                           y * cairo_image_surface_get_stride(s));
  return row[x] & 0xffffff;
}

// Paints the screen as a screenshot does (one pixel per point on a 320 x 480 phone).
cairo_surface_t* screenshot(Engine& engine) {
  Painter painter(engine.display());
  const ContentMetrics& m = engine.display().metrics();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_t* cr = cairo_create(s);
  paintScreen(cr, painter, engine.native(), engine.runtime().now(), kHeadlessClock);
  cairo_destroy(cr);
  return s;
}

// The alert's box in device pixels: the run of its light grey ground through the screen's
// middle, across and down.
struct PixelBox {
  int width = 0, height = 0;
};
PixelBox alertBoxPixels(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const auto ground = [&](int x, int y) {
    const std::uint32_t p = pixel(s, x, y);
    const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
              b = static_cast<int>(p & 0xff);
    return r >= 235 && g >= 235 && b >= 235;
  };
  PixelBox box;
  for (int x = 0; x < w; ++x) box.width += ground(x, h / 2 - 8);
  // Down the box's left part, clear of the centred texts.
  const int x = w / 2 - static_cast<int>(box.width * 0.45);
  for (int y = 0; y < h; ++y) box.height += ground(x, y);
  return box;
}

TEST(NativeViews, AnAlertKeepsItsProportionsOnEveryScreen) {
  std::vector<double> aspects;
  for (const char* device : {"phone", "tablet", "tablet3", "android"}) {
    SCOPED_TRACE(device);
    TestEngine engine(device);
    (void)engine->native().showAlert("Alert", "The feed could not be loaded.", {"Retry"}, {});
    cairo_surface_t* s = screenshot(*engine);
    const PixelBox box = alertBoxPixels(s);
    cairo_surface_destroy(s);
    ASSERT_GT(box.width, 0);
    ASSERT_GT(box.height, 0);
    aspects.push_back(static_cast<double>(box.width) / box.height);
  }
  for (std::size_t i = 1; i < aspects.size(); ++i) {
    EXPECT_NEAR(aspects[i], aspects[0], aspects[0] * 0.03) << "profile " << i;
  }
}

TEST(NativeViews, ScreenshotsShowAWhitePageAndAGridWithPins) {
  TestEngine e;
  Native& n = e->native();
  Display& d = e->display();
  const double ppp = d.metrics().pixelsPerPointX;
  auto back = d.newRect(nullptr, 320, 480, Color{0, 0, 0, 1});
  back->setAnchor(0, 0);
  const NativeViewId web = n.createWebView("http://127.0.0.1/post", {0, 20, 160, 200});
  const Bounds mapArea{160, 20, 320, 200};
  const NativeViewId map = n.createMapView(mapArea);
  const MapRegion region{{53.48, -2.24}, 0.85, 0.85};
  n.setMapRegion(map, region);
  n.addMapMarker(map, {53.48, -2.24, "Here", "and nowhere else"});
  (void)web;
  cairo_surface_t* s = screenshot(*e);
  auto at = [&](double x, double y) {
    return pixel(s, static_cast<int>(x * ppp), static_cast<int>(y * ppp));
  };
  // The page is white below its address line; the address is drawn in ink.
  EXPECT_EQ(at(80, 150), 0xffffffu);
  bool ink = false;
  for (double x = 10; x < 150; x += 0.5) ink = ink || at(x, 38) != 0xffffffu;
  EXPECT_TRUE(ink) << "the address is written on the page";
  // The map's ground is light, and the pin's red head stands 24 points above the place.
  const ScreenPoint place = MapProjection(region, mapArea).toScreen({53.48, -2.24});
  const std::uint32_t head = at(place.x + 1, place.y - 24 + 1);
  EXPECT_GT((head >> 16) & 0xff, 0xb0u);
  EXPECT_LT((head >> 8) & 0xff, 0x40u);
  const std::uint32_t ground = at(170, 100);
  EXPECT_GT(ground & 0xff, 0xc0u);
  // Outside the views the app's black shows.
  EXPECT_EQ(at(100, 300), 0x000000u);
  cairo_surface_destroy(s);

  // At alpha 0.5 the page is half over the black; at 0 it is not drawn.
  n.setViewAlpha(web, 0.5);
  s = screenshot(*e);
  const std::uint32_t half = at(80, 150);
  EXPECT_NEAR(static_cast<int>(half & 0xff), 0x80, 2);
  cairo_surface_destroy(s);
  n.setViewAlpha(web, 0);
  s = screenshot(*e);
  EXPECT_EQ(at(80, 150), 0x000000u);
  cairo_surface_destroy(s);
}

}  // namespace
}  // namespace engine
