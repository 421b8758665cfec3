// What is drawn outside the display tree (a map's caption, a web view's address) is painted on
// the screen's own Cairo matrix and font options. Drawing it must leave the shared text setup as
// it was: every text of the display tree is measured in points once and painted from that
// measure, so a changed setup would lay out later texts wider or narrower than their boxes.

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Fonts.h"
#include "engine/native/Native.h"
#include "engine/render/CairoText.h"
#include "engine/render/NativeOverlay.h"

namespace engine {
namespace {

struct Screen {
  const char* name;
  double scaleX, scaleY;
};

TEST(NativeText, DrawingANativeViewLeavesLaterTextMeasuresAsTheyWere) {
  // The phone's even scale, the Nexus 4's and a taller phone's uneven ones.
  const Screen screens[] = {{"640x960", 2, 2}, {"768x1280", 2.4, 2.6667}, {"640x1136", 2, 2.3667}};
  NativeView map;
  map.kind = NativeViewKind::Map;
  map.bounds = {0, 72, 320, 430};
  map.region.centre = {53.47, -2.62};
  map.region.latitudeSpan = map.region.longitudeSpan = 0.85;
  map.markers.push_back({53.48, -2.24, "A notice", "Its subtitle"});
  NativeView web;
  web.kind = NativeViewKind::Web;
  web.bounds = {0, 20, 320, 430};
  web.url = "http://127.0.0.1:8080/brevio/brevio-post.php";

  const TextStyle menu{"HelveticaNeue-Bold", 16, Color{0, 0, 0, 1}};
  const std::string title = "Jobs & Unpaid Opportunities";
  double before = 0, h = 0;
  Fonts::instance().measure(title, menu, &before, &h);
  for (const Screen& screen : screens) {
    for (const NativeView* view : {&map, &web}) {
      SCOPED_TRACE(std::string(screen.name) + (view == &map ? " map" : " web"));
      cairo_surface_t* s =
          cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(320 * screen.scaleX),
                                     static_cast<int>(480 * screen.scaleY));
      cairo_t* cr = cairo_create(s);
      cairo_scale(cr, screen.scaleX, screen.scaleY);
      drawNativeViewStandIn(cr, *view);
      drawTextAt(cr, "Click to Close", menu, 10, 440);
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      double after = 0;
      Fonts::instance().measure(title, menu, &after, &h);
      EXPECT_DOUBLE_EQ(after, before);
    }
  }
}

}  // namespace
}  // namespace engine
