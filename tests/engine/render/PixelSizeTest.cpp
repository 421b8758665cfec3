// A painter told to paint at another pixel size (a window showing the screen larger or smaller)
// must paint what a device of that many pixels paints: edges and glyphs rasterised on those
// pixels, the native layer with them, and partial repaints after the change as whole ones.

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/native/Native.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "support/SurfacePixels.h"

namespace engine {
namespace {

using testsupport::differingPixels;

struct Shape {
  const char* name;
  int pixelWidth, pixelHeight;
  bool landscape, letterbox;
};

// The presets' shapes, and sizes of the same proportions the window may show them at.
const Shape kProfiles[] = {
    {"phone", 640, 960, false, false},
    {"tablet", 1024, 768, true, true},
    {"tablet3", 2048, 1536, true, false},
    {"android", 768, 1280, false, false},
};

TEST(AtPixelSize, KeepsTheContentsPointsOnTheNewPixels) {
  struct Case {
    int profile;
    int width, height;
  };
  const Case cases[] = {{0, 1280, 1920}, {0, 320, 480},  {1, 2048, 1536},
                        {1, 512, 384},   {2, 1024, 768}, {3, 1536, 2560}};
  for (const Case& c : cases) {
    const Shape& p = kProfiles[c.profile];
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(c.width));
    const ContentMetrics m = computeMetrics(p.pixelWidth, p.pixelHeight, p.landscape, p.letterbox);
    const ContentMetrics at = atPixelSize(m, c.width, c.height);
    // What a device of those pixels would have, to the bit.
    const ContentMetrics device = computeMetrics(c.width, c.height, p.landscape, p.letterbox);
    EXPECT_EQ(at.pixelWidth, c.width);
    EXPECT_EQ(at.pixelHeight, c.height);
    EXPECT_EQ(at.pixelsPerPointX, device.pixelsPerPointX);
    EXPECT_EQ(at.pixelsPerPointY, device.pixelsPerPointY);
    EXPECT_EQ(at.offsetX, device.offsetX);
    EXPECT_EQ(at.offsetY, device.offsetY);
    EXPECT_EQ(at.contentWidth, m.contentWidth);
    EXPECT_EQ(at.contentHeight, m.contentHeight);
    EXPECT_DOUBLE_EQ(at.screenOriginY(), m.screenOriginY());
    EXPECT_DOUBLE_EQ(at.actualContentWidth(), m.actualContentWidth());
  }
  // A size of another shape stretches each axis by its own ratio: the content still fills it.
  const ContentMetrics phone = computeMetrics(640, 960, false, false);
  const ContentMetrics odd = atPixelSize(phone, 467, 700);
  EXPECT_DOUBLE_EQ(odd.pixelsPerPointX * odd.contentWidth, 467);
  EXPECT_DOUBLE_EQ(odd.pixelsPerPointY * odd.contentHeight, 700);
  // Its own size changes nothing.
  const ContentMetrics same = atPixelSize(phone, 640, 960);
  EXPECT_EQ(same.pixelsPerPointX, phone.pixelsPerPointX);
  EXPECT_EQ(same.offsetY, phone.offsetY);
}

// Rows of text, a rounded and stroked panel, a gradient and a half-transparent veil, at places
// that fall between pixels; no images, whose variants follow the device's density.
struct Scene {
  explicit Scene(const ContentMetrics& m) : display(m, BREVIO_RESOURCE_DIR), native(runtime) {
    const double w = m.contentWidth;
    list = display.newGroup();
    for (int i = 0; i < 9; ++i) {
      auto row = display.newRect(list.get(), w - 20, 22, Color{1, 1, 1, 1});
      row->setAnchor(0, 0);
      row->setX(10);
      row->setY(30 + i * 22.3);
      auto t = display.newText(list.get(), "Row number " + std::to_string(i) + " Wj",
                               TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
      t->setAnchorX(0);
      t->setX(20.4);
      t->setY(row->y() + 11);
      rows.push_back(row);
    }
    panel = display.newRect(nullptr, 120, 90, Color{0.2, 0.4, 0.9, 1});
    panel->setX(w / 2 + 3.3);
    panel->setY(150.6);
    panel->setCornerRadius(8);
    panel->setStrokeWidth(1.5);
    panel->setStroke(Color{0, 0, 0, 1});
    band = display.newRect(nullptr, 200, 30, Color{0.9, 0.8, 0.2, 1});
    band->setGradientBottom(Color{0.1, 0.3, 0.7, 1});
    band->setX(120.7);
    band->setY(270.2);
    veil = display.newRect(nullptr, 150, 60, Color{0.1, 0.9, 0.4, 0.5});
    veil->setX(100.1);
    veil->setY(90.9);
    native.setStatusBar(StatusBar::Default);
  }
  Runtime runtime;
  Display display;
  Native native;
  GroupPtr list;
  std::vector<RectPtr> rows;
  RectPtr panel, band, veil;
};

cairo_surface_t* wholePaint(Painter& p, Scene& s) {
  const ContentMetrics& m = p.metrics();
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_t* cr = cairo_create(out);
  paintScreen(cr, p, s.native, s.runtime.now(), kHeadlessClock);
  cairo_destroy(cr);
  return out;
}

TEST(PainterPixelSize, PaintsWhatADeviceOfThosePixelsPaintsAndRepaintsInPartAfterTheChange) {
  struct Case {
    int profile;
    int width, height;
  };
  const Case cases[] = {{0, 1280, 1920}, {1, 2048, 1536}, {2, 1024, 768}, {3, 384, 640}};
  for (const Case& c : cases) {
    const Shape& p = kProfiles[c.profile];
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(c.width));
    // The screen at the profile's size, painted there first and then at the other size; and
    // the same screen on a device of the other size.
    Scene shown(computeMetrics(p.pixelWidth, p.pixelHeight, p.landscape, p.letterbox));
    Scene device(computeMetrics(c.width, c.height, p.landscape, p.letterbox));
    Painter painter(shown.display), reference(device.display), wholeAtSize(shown.display);
    wholeAtSize.setPixelSize(c.width, c.height);
    ScreenChanges changes;
    cairo_surface_t* before = wholePaint(painter, shown);
    cairo_surface_destroy(before);
    cairo_region_destroy(changes.next(painter, shown.native, kHeadlessClock));

    painter.setPixelSize(c.width, c.height);
    EXPECT_EQ(painter.metrics().pixelWidth, c.width);
    EXPECT_EQ(painter.metrics().pixelHeight, c.height);
    cairo_surface_t* kept = cairo_image_surface_create(CAIRO_FORMAT_RGB24, c.width, c.height);
    struct Step {
      const char* what;
      std::function<void(Scene&)> change;
    };
    const std::vector<Step> steps = {
        {"the first frame at the new size", [](Scene&) {}},
        {"the list slides by a fraction of a point", [](Scene& s) { s.list->setX(7.37); }},
        {"the panel moves over the rows", [](Scene& s) { s.panel->setX(40.25); }},
        {"the veil slides down", [](Scene& s) { s.veil->setY(s.veil->y() + 13.4); }},
        {"an alert opens", [](Scene& s) { s.native.showAlert("Title", "A message", {"OK"}, {}); }},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change(shown);
      step.change(device);
      // The change of size alone makes the first area whole: nothing painted before lies on
      // these pixels.
      cairo_region_t* area = changes.next(painter, shown.native, kHeadlessClock);
      if (&step == &steps.front()) {
        const cairo_rectangle_int_t all{0, 0, c.width, c.height};
        EXPECT_EQ(cairo_region_contains_rectangle(area, &all), CAIRO_REGION_OVERLAP_IN);
      }
      cairo_t* cr = cairo_create(kept);
      paintScreen(cr, painter, shown.native, shown.runtime.now(), kHeadlessClock, -1, {}, area);
      cairo_destroy(cr);
      cairo_region_destroy(area);
      cairo_surface_t* expected = wholePaint(reference, device);
      // Painted whole at the new size, every pixel is the device's.
      cairo_surface_t* whole = wholePaint(wholeAtSize, shown);
      EXPECT_EQ(differingPixels(whole, expected), 0) << "not what the device paints";
      // Painted in part, the same but for Cairo's compositing of a half-transparent fill over
      // antialiased glyphs through a clip, which can come out a level off (as it does on a
      // device of this size painted in part: the veil over a row's text at 4 pixels a point).
      EXPECT_EQ(differingPixels(kept, expected, 1), 0) << "the partial repaint is not whole";
      cairo_surface_destroy(whole);
      cairo_surface_destroy(expected);
    }
    cairo_surface_destroy(kept);
  }
}

}  // namespace
}  // namespace engine
