// A frame painted over the last one, only where the screen changed, must give the pixels a
// whole repaint gives; and skipping what opaque rectangles hide must change no pixel.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

// A screen stretched to fractional pixels per point, so that edges fall between pixels.
struct Scene {
  Scene() : display(computeMetrics(1000, 700, true, false), BREVIO_RESOURCE_DIR), native(runtime) {
    list = display.newGroup();
    for (int i = 0; i < 12; ++i) {
      auto row = display.newRect(list.get(), 300, 22, Color{1, 1, 1, 1});
      row->setAnchor(0, 0);
      row->setY(10 + i * 22.3);
      row->setX(40);
      auto t = display.newText(list.get(), "Row number " + std::to_string(i),
                               TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
      t->setAnchorX(0);
      t->setX(50);
      t->setY(row->y() + 11);
      rows.push_back(row);
      texts.push_back(t);
    }
    arrow = display.newImage(list.get(), "images/arrow.png", 12, 12);
    arrow->setX(320);
    arrow->setY(40);
    panel = display.newRect(nullptr, 120, 90, Color{0.2, 0.4, 0.9, 1});
    panel->setX(200);
    panel->setY(150);
    panel->setCornerRadius(8);
    panel->setStrokeWidth(3);
    panel->setStroke(Color{0, 0, 0, 1});
    // Objects whose rows or columns are one colour: moved, part of them needs no repaint.
    band = display.newRect(nullptr, 260, 40, Color{0.9, 0.8, 0.2, 1});
    band->setGradientBottom(Color{0.1, 0.3, 0.7, 1});
    band->setX(250);
    band->setY(330);
    ground = display.newImage(list.get(), "images/locRects2.png", 240, 20);
    ground->setX(180);
    ground->setY(60);
    veil = display.newRect(nullptr, 180, 60, Color{0.1, 0.9, 0.4, 0.5});
    veil->setX(120);
    veil->setY(100);
  }
  Runtime runtime;
  Display display;
  Native native;
  GroupPtr list;
  std::vector<RectPtr> rows;
  std::vector<TextPtr> texts;
  ImagePtr arrow;
  RectPtr panel;
  RectPtr band;
  ImagePtr ground;
  RectPtr veil;
  NativeViewId web = 0;
};

TEST(PartialRepaint, EachStepMatchesAWholeRepaint) {
  Scene s;
  Painter partial(s.display), whole(s.display);
  ScreenChanges changes;
  const auto& m = s.display.metrics();
  cairo_surface_t* kept =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_surface_t* fresh =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  struct Step {
    const char* what;
    std::function<void(Scene&)> change;
  };
  const std::vector<Step> steps = {
      {"first frame", [](Scene&) {}},
      {"nothing changed", [](Scene&) {}},
      {"the list slides by a fraction of a pixel", [](Scene& sc) { sc.list->setX(13.37); }},
      {"the list slides further", [](Scene& sc) { sc.list->setX(101.5); }},
      {"the panel moves over the rows", [](Scene& sc) { sc.panel->setX(90.25); }},
      {"a gradient slides sideways", [](Scene& sc) { sc.band->setX(sc.band->x() + 37.3); }},
      {"the gradient slides down", [](Scene& sc) { sc.band->setY(sc.band->y() + 11.6); }},
      {"the gradient slides both ways",
       [](Scene& sc) {
         sc.band->setX(sc.band->x() - 20.2);
         sc.band->setY(sc.band->y() - 4.1);
       }},
      {"an image slides sideways by a fraction of a pixel",
       [](Scene& sc) { sc.ground->setX(sc.ground->x() + 0.3); }},
      {"the image slides sideways", [](Scene& sc) { sc.ground->setX(sc.ground->x() + 41); }},
      {"the image slides down", [](Scene& sc) { sc.ground->setY(sc.ground->y() + 9.5); }},
      {"the image slides both ways",
       [](Scene& sc) {
         sc.ground->setX(sc.ground->x() - 12.7);
         sc.ground->setY(sc.ground->y() + 3.3);
       }},
      {"a half transparent rectangle slides over the rows and the image",
       [](Scene& sc) { sc.veil->setX(sc.veil->x() + 23.4); }},
      {"it slides down and across",
       [](Scene& sc) {
         sc.veil->setX(sc.veil->x() + 8.8);
         sc.veil->setY(sc.veil->y() + 14.15);
       }},
      {"the list slides with the image in it",
       [](Scene& sc) { sc.list->setX(sc.list->x() + 9.6); }},
      {"a row is removed", [](Scene& sc) { sc.rows[3]->removeSelf(); }},
      {"a text changes", [](Scene& sc) { sc.texts[5]->setText("A much longer row title, Wj"); }},
      {"the panel turns half transparent", [](Scene& sc) { sc.panel->setAlpha(0.5); }},
      {"the list fades", [](Scene& sc) { sc.list->setAlpha(0.4); }},
      {"a row is hidden", [](Scene& sc) { sc.rows[7]->setVisible(false); }},
      {"the image grows", [](Scene& sc) { sc.arrow->setSize(30, 30); }},
      {"a colour changes",
       [](Scene& sc) {
         sc.rows[1]->setFill(Color{0.9, 0.1, 0.1, 1});
       }},
      {"the panel goes under the list", [](Scene& sc) { sc.display.stage()->insert(0, sc.panel); }},
      {"the list is clipped",
       [](Scene& sc) {
         sc.list->setClip(Bounds{0, 0, 200, 120});
       }},
      {"the clipped list slides under its clip",
       [](Scene& sc) { sc.list->setX(sc.list->x() + 17.7); }},
      {"the clip moves over the list",
       [](Scene& sc) {
         sc.list->setClip(Bounds{10, 0, 210, 130});
       }},
      {"the faded list slides up", [](Scene& sc) { sc.list->setY(sc.list->y() - 6.3); }},
      {"a web view appears",
       [](Scene& sc) {
         sc.web = sc.native.createWebView("http://example.org", {60, 60, 260, 200});
       }},
      {"the web view goes", [](Scene& sc) { sc.native.removeView(sc.web); }},
      {"an alert opens",
       [](Scene& sc) { sc.native.showAlert("Title", "A message", {"OK"}, [](int) {}); }},
      {"the alert is answered", [](Scene& sc) { sc.native.answerIndex(0); }},
      {"the status bar shows", [](Scene& sc) { sc.native.setStatusBar(StatusBar::Default); }},
      {"the spinner turns", [](Scene& sc) { sc.native.setActivityIndicator(true); }},
      {"the spinner stops and a new object comes",
       [](Scene& sc) {
         sc.native.setActivityIndicator(false);
         auto r = sc.display.newRect(nullptr, 50, 50, Color{0, 1, 0, 1});
         r->setX(300);
         r->setY(100);
       }},
  };
  Ms now{0};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(s);
    now += Ms{100};
    cairo_region_t* area = changes.next(partial, s.native, kHeadlessClock);
    cairo_t* cr = cairo_create(kept);
    paintScreen(cr, partial, s.native, now, kHeadlessClock, -1, {}, area);
    cairo_destroy(cr);
    cairo_region_destroy(area);
    cr = cairo_create(fresh);
    paintScreen(cr, whole, s.native, now, kHeadlessClock);
    cairo_destroy(cr);
    // Through a clip Cairo blends the pixels on an antialiased edge (of a rectangle, of a
    // faded layer's clip) with its own rounding: a few levels of 255 there, none elsewhere.
    EXPECT_EQ(differingPixels(kept, fresh, 8), 0);
    EXPECT_LT(differingPixels(kept, fresh, 0), 2 * m.pixelWidth) << "only along edges";
  }
  cairo_surface_destroy(kept);
  cairo_surface_destroy(fresh);
}

TEST(PartialRepaint, NothingChangedPaintsNothing) {
  Scene s;
  s.native.setStatusBar(StatusBar::Hidden);  // its clock is repainted every frame
  Painter painter(s.display);
  ScreenChanges changes;
  cairo_region_destroy(changes.next(painter, s.native, kHeadlessClock));
  cairo_surface_destroy(painter.paintToSurface());
  cairo_region_t* area = changes.next(painter, s.native, kHeadlessClock);
  EXPECT_TRUE(cairo_region_is_empty(area));
  cairo_region_destroy(area);
  s.list->setX(5);
  area = changes.next(painter, s.native, kHeadlessClock);
  EXPECT_FALSE(cairo_region_is_empty(area));
  cairo_region_destroy(area);
}

TEST(PartialRepaint, TheStatusBarIsRepaintedWhenItComesGoesOrChanges) {
  Scene s;
  s.native.setStatusBar(StatusBar::Default);
  Painter painter(s.display);
  ScreenChanges changes;
  cairo_region_destroy(changes.next(painter, s.native, "9:41"));
  cairo_surface_destroy(painter.paintToSurface());
  const auto& m = s.display.metrics();
  const cairo_rectangle_int_t bar{0, 0, m.pixelWidth,
                                  static_cast<int>(m.offsetY + 10 * m.pixelsPerPointY)};
  struct Step {
    const char* what;
    std::function<void(Scene&)> change;
    const char* clock;
    bool repainted;
  };
  const std::vector<Step> steps = {
      {"nothing changed", [](Scene&) {}, "9:41", false},
      {"the clock ticks", [](Scene&) {}, "9:42", true},
      {"the same minute again", [](Scene&) {}, "9:42", false},
      {"its style changes", [](Scene& sc) { sc.native.setStatusBar(StatusBar::Translucent); },
       "9:42", true},
      {"it goes", [](Scene& sc) { sc.native.setStatusBar(StatusBar::Hidden); }, "9:42", true},
      {"it stays away", [](Scene&) {}, "9:43", false},
      {"it comes back", [](Scene& sc) { sc.native.setStatusBar(StatusBar::Default); }, "9:43",
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(s);
    cairo_region_t* area = changes.next(painter, s.native, step.clock);
    EXPECT_EQ(cairo_region_contains_rectangle(area, &bar) == CAIRO_REGION_OVERLAP_IN,
              step.repainted);
    if (!step.repainted) {
      EXPECT_TRUE(cairo_region_is_empty(area));
    }
    cairo_region_destroy(area);
  }
}

// The device pixel at the centre of content point (x, y).
bool inArea(const cairo_region_t* area, const ContentMetrics& m, double x, double y) {
  return cairo_region_contains_point(area, static_cast<int>(m.offsetX + x * m.pixelsPerPointX),
                                     static_cast<int>(m.offsetY + y * m.pixelsPerPointY)) != 0;
}

TEST(PartialRepaint, AnObjectMovedAlongItsEvenRowsOrColumnsRepaintsItsEdgesOnly) {
  struct Case {
    const char* what;
    bool gradient;  // from top to bottom, else one colour
    double dx, dy;
    bool middleRepainted;
  };
  const Color top{0.9, 0.8, 0.2, 1};
  const std::vector<Case> cases = {
      {"one colour, sideways", false, 30, 0, false},
      {"one colour, up", false, 0, -12, false},
      {"one colour, both ways", false, -25, 7, false},
      {"a gradient from top to bottom, sideways", true, 30, 0, false},
      {"a gradient from top to bottom, down", true, 0, 12, true},
      {"a gradient from top to bottom, both ways", true, 20, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime runtime;
    Display display(computeMetrics(1000, 700, true, false), BREVIO_RESOURCE_DIR);
    auto r = display.newRect(nullptr, 400, 200, top);
    if (c.gradient) r->setGradientBottom(Color{0.1, 0.3, 0.7, 1});
    r->setAnchor(0, 0);
    r->setX(50);
    r->setY(50);
    Painter painter(display);
    cairo_surface_destroy(painter.paintToSurface());
    r->setX(r->x() + c.dx);
    r->setY(r->y() + c.dy);
    cairo_region_t* area = painter.changedArea();
    const auto& m = display.metrics();
    EXPECT_EQ(inArea(area, m, 250, 150), c.middleRepainted);
    // Where it came from and where it went.
    if (c.dx != 0) {
      EXPECT_TRUE(inArea(area, m, 50 + c.dx / 2, 150));
      EXPECT_TRUE(inArea(area, m, 450 + c.dx / 2, 150));
    }
    if (c.dy != 0) {
      EXPECT_TRUE(inArea(area, m, 250, 50 + c.dy / 2));
      EXPECT_TRUE(inArea(area, m, 250, 250 + c.dy / 2));
    }
    cairo_region_destroy(area);
  }
}

TEST(PartialRepaint, SkippingHiddenObjectsChangesNoPixel) {
  Scene s;
  // Opaque rectangles over the rows, on whole and on fractional pixels.
  for (double x : {40.0, 41.3}) {
    auto cover = s.display.newRect(nullptr, 200, 150, Color{0.5, 0.5, 0.5, 1});
    cover->setAnchor(0, 0);
    cover->setX(x);
    cover->setY(20.6);
  }
  Painter skipping(s.display), plain(s.display);
  plain.setSkipHidden(false);
  cairo_surface_t* a = skipping.paintToSurface();
  cairo_surface_t* b = plain.paintToSurface();
  EXPECT_EQ(differingPixels(a, b), 0);
  EXPECT_LT(skipping.lastDrawCount(), plain.lastDrawCount()) << "the rows under the cover";
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

}  // namespace
}  // namespace engine
