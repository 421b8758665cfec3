// A frame that is the last one moved by whole pixels is given by copying those pixels along and
// painting the rest: the copy must give exactly what a whole repaint gives, wherever something
// else lies over, under or beside what moved, and must not be offered for moves it cannot give.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/native/Native.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/PixelShift.h"
#include "support/ScreenPaint.h"
#include "support/SurfacePixels.h"

namespace engine {
namespace {

using testsupport::differingPixels;
using testsupport::paintScreenInto;

// A list of rows with gaps between them, in a clipped port, over a picture that shows through
// the gaps, under a panel and a half transparent veil; the status bar shown. The screen is
// stretched to fractional pixels per point, so that edges fall between pixels.
struct Scene {
  Scene() : display(computeMetrics(1000, 700, true, false), BREVIO_RESOURCE_DIR), native(runtime) {
    backdrop = display.newImage(nullptr, "images/locRects2.png", 400, 300);
    backdrop->setAnchor(0, 0);
    backdrop->setX(20);
    backdrop->setY(30);
    port = display.newGroup();
    port->setClip(Bounds{30.3, 40.6, 430.3, 360.6});
    list = display.newGroup(port.get());
    for (int i = 0; i < 14; ++i) {
      auto row = display.newRect(list.get(), 300, 22, Color{1, 1, 1, 1});
      row->setAnchor(0, 0);
      row->setX(40);
      row->setY(45 + i * 24.3);
      auto t = display.newText(list.get(), "Row number " + std::to_string(i),
                               TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
      t->setAnchorX(0);
      t->setX(50);
      t->setY(row->y() + 11);
      rows.push_back(row);
    }
    arrow = display.newImage(list.get(), "images/arrow.png", 12, 12);
    arrow->setX(320);
    arrow->setY(60);
    panel = display.newRect(nullptr, 120, 90, Color{0.2, 0.4, 0.9, 1});
    panel->setX(330);
    panel->setY(150);
    panel->setCornerRadius(8);
    veil = display.newRect(nullptr, 180, 60, Color{0.1, 0.9, 0.4, 0.5});
    veil->setX(150);
    veil->setY(260);
  }
  // Whole device pixels in points.
  [[nodiscard]] double pixelsX(int n) const { return n / display.metrics().pixelsPerPointX; }
  [[nodiscard]] double pixelsY(int n) const { return n / display.metrics().pixelsPerPointY; }
  Runtime runtime;
  Display display;
  Native native;
  ImagePtr backdrop;
  GroupPtr port, list;
  std::vector<RectPtr> rows;
  ImagePtr arrow;
  RectPtr panel, veil;
};

long pixelsIn(const cairo_region_t* r) {
  long n = 0;
  for (int i = 0; i < cairo_region_num_rectangles(r); ++i) {
    cairo_rectangle_int_t b;
    cairo_region_get_rectangle(r, i, &b);
    n += static_cast<long>(b.width) * b.height;
  }
  return n;
}

TEST(FrameShift, AFrameMovedByWholePixelsCopiedAlongIsTheWholeRepaint) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    int dx, dy;          // the step expected
    long leastCopied;    // pixels the step must at least give; 0: no step is offered
  };
  const std::vector<Case> cases = {
      {"the list slides across under the panel and the veil, in its unmoved clip",
       [](Scene& s) { s.list->setX(s.list->x() + s.pixelsX(37)); }, 37, 0, 60000},
      {"the list slides back", [](Scene& s) { s.list->setX(s.list->x() - s.pixelsX(90)); }, -90,
       0, 40000},
      {"the list scrolls up in its clip",
       [](Scene& s) { s.list->setY(s.list->y() - s.pixelsY(23)); }, 0, -23, 60000},
      {"the list scrolls down in its clip",
       [](Scene& s) { s.list->setY(s.list->y() + s.pixelsY(61)); }, 0, 61, 40000},
      {"the port slides with its clip",
       [](Scene& s) { s.port->setX(s.port->x() + s.pixelsX(45)); }, 45, 0, 60000},
      {"a row turns grey as the list scrolls",
       [](Scene& s) {
         s.list->setY(s.list->y() - s.pixelsY(30));
         s.rows[4]->setFill(Color{0.8, 0.8, 0.8, 1});
       },
       0, -30, 40000},
      {"a row leaves the list as it scrolls",
       [](Scene& s) {
         s.list->setY(s.list->y() + s.pixelsY(12));
         s.rows[2]->removeSelf();
       },
       0, 12, 40000},
      {"the panel comes over the list as it slides",
       [](Scene& s) {
         s.list->setX(s.list->x() + s.pixelsX(20));
         s.panel->setX(200.4);
       },
       20, 0, 40000},
      {"a web page stands over the sliding list",
       [](Scene& s) {
         (void)s.native.createWebView("http://example.org", {80, 120, 260, 220});
         s.list->setX(s.list->x() + s.pixelsX(16));
       },
       16, 0, 40000},
      {"one row slides alone", [](Scene& s) { s.rows[6]->setX(s.rows[6]->x() + s.pixelsX(9)); },
       9, 0, 1000},
      {"the list slides by part of a pixel", [](Scene& s) { s.list->setX(s.list->x() + 3.37); },
       0, 0, 0},
      {"the list slides across and down",
       [](Scene& s) {
         s.list->setX(s.list->x() + s.pixelsX(10));
         s.list->setY(s.list->y() + s.pixelsY(10));
       },
       0, 0, 0},
      {"the list grows as it slides",
       [](Scene& s) {
         s.list->setX(s.list->x() + s.pixelsX(10));
         s.list->setXScale(1.5);
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const auto& m = s.display.metrics();
    Painter partial(s.display), whole(s.display);
    ScreenChanges changes;
    cairo_surface_t* kept =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
    cairo_surface_t* after =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
    cairo_region_t* area = changes.next(partial, s.native, kHeadlessClock);
    paintScreenInto(kept, partial, s.native, area);
    cairo_region_destroy(area);
    c.change(s);
    paintScreenInto(after, whole, s.native, nullptr);
    area = changes.next(partial, s.native, kHeadlessClock);
    const FrameSurvey::Shift& shift = changes.shift();
    if (c.leastCopied == 0) {
      EXPECT_EQ(shift.area, nullptr);
    } else {
      ASSERT_NE(shift.area, nullptr);
      EXPECT_EQ(shift.dx, c.dx);
      EXPECT_EQ(shift.dy, c.dy);
      EXPECT_GE(pixelsIn(shift.area), c.leastCopied);
    }
    // The whole of the step's area is copied, not only what changed in it: every pixel of it
    // must be the one the step names.
    cairo_region_t* rest = cairo_region_copy(area);
    if (shift.area) {
      cairo_surface_flush(kept);
      shiftPixels(cairo_image_surface_get_data(kept), cairo_image_surface_get_stride(kept),
                  m.pixelWidth, m.pixelHeight, shift.area, shift.dx, shift.dy);
      cairo_surface_mark_dirty(kept);
      cairo_region_subtract(rest, shift.area);
    }
    paintScreenInto(kept, partial, s.native, rest);
    EXPECT_EQ(differingPixels(kept, after), 0);
    cairo_region_destroy(rest);
    cairo_region_destroy(area);
    cairo_surface_destroy(kept);
    cairo_surface_destroy(after);
  }
}

// A glyph whose origin lies halfway between two pixels rounds to one of them by the last bits of
// the arithmetic that placed it, which a move by whole pixels can change: such a text is painted
// where it went, the text beside it copied along.
TEST(FrameShift, ATextWithAGlyphHalfwayBetweenPixelsIsPaintedNotCopiedAlong) {
  Runtime runtime;
  Display display(computeMetrics(640, 960, false, false), BREVIO_RESOURCE_DIR);
  Native native(runtime);
  native.setStatusBar(StatusBar::Hidden);
  const auto& m = display.metrics();
  ASSERT_EQ(m.pixelsPerPointX, 2);
  auto list = display.newGroup();
  auto ground = display.newRect(list.get(), 260, 120, Color{1, 1, 1, 1});
  ground->setAnchor(0, 0);
  ground->setX(20);
  ground->setY(20);
  const TextStyle style{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}};
  auto whole = display.newText(list.get(), "On a pixel", style);
  whole->setAnchorX(0);
  whole->setX(30);
  whole->setY(50);
  auto halfway = display.newText(list.get(), "Halfway", style);
  halfway->setAnchorX(0);
  halfway->setX(30.25);  // 60.5 pixels
  halfway->setY(100);
  Painter partial(display), fresh(display);
  ScreenChanges changes;
  cairo_surface_t* kept =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_surface_t* after =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_region_t* area = changes.next(partial, native, kHeadlessClock);
  paintScreenInto(kept, partial, native, area);
  cairo_region_destroy(area);
  list->setX(5);  // 10 pixels
  paintScreenInto(after, fresh, native, nullptr);
  area = changes.next(partial, native, kHeadlessClock);
  const FrameSurvey::Shift& shift = changes.shift();
  ASSERT_NE(shift.area, nullptr);
  EXPECT_EQ(shift.dx, 10);
  // In device pixels, where each text now is.
  const auto box = [&m](const Text& t) {
    const Bounds b = t.contentBounds();
    return cairo_rectangle_int_t{static_cast<int>(b.xMin * m.pixelsPerPointX),
                                 static_cast<int>(b.yMin * m.pixelsPerPointY),
                                 static_cast<int>(b.width() * m.pixelsPerPointX),
                                 static_cast<int>(b.height() * m.pixelsPerPointY)};
  };
  const cairo_rectangle_int_t onPixel = box(*whole), between = box(*halfway);
  EXPECT_EQ(cairo_region_contains_rectangle(shift.area, &onPixel), CAIRO_REGION_OVERLAP_IN);
  EXPECT_EQ(cairo_region_contains_rectangle(shift.area, &between), CAIRO_REGION_OVERLAP_OUT);
  cairo_surface_flush(kept);
  shiftPixels(cairo_image_surface_get_data(kept), cairo_image_surface_get_stride(kept),
              m.pixelWidth, m.pixelHeight, shift.area, shift.dx, shift.dy);
  cairo_surface_mark_dirty(kept);
  cairo_region_subtract(area, shift.area);
  paintScreenInto(kept, partial, native, area);
  EXPECT_EQ(differingPixels(kept, after), 0);
  cairo_region_destroy(area);
  cairo_surface_destroy(kept);
  cairo_surface_destroy(after);
}

// Rectangles whose sources overlap each other's places, in one band and across bands, moved
// each way: each pixel ends up with what its source held before anything was copied.
TEST(FrameShift, PixelsCopiedAlongTakeTheirSourcesBeforeAnyIsOverwritten) {
  constexpr int kW = 64, kH = 48, kPitch = kW * 4 + 16;
  const std::vector<cairo_rectangle_int_t> boxes = {
      {4, 4, 10, 6}, {16, 4, 12, 6}, {30, 4, 20, 6}, {8, 10, 30, 9}, {10, 19, 12, 20}};
  struct Step {
    int dx, dy;
  };
  for (const Step& st : std::vector<Step>{{3, 0}, {-5, 0}, {13, 0}, {0, 4}, {0, -7}, {0, 11}}) {
    SCOPED_TRACE(std::to_string(st.dx) + ", " + std::to_string(st.dy));
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kPitch) * kH);
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = static_cast<unsigned char>(i * 7 + i / 251);
    const std::vector<unsigned char> was = pixels;
    cairo_region_t* area =
        cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
    shiftPixels(pixels.data(), kPitch, kW, kH, area, st.dx, st.dy);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool moved = cairo_region_contains_point(area, x, y) && x - st.dx >= 0 &&
                           x - st.dx < kW && y - st.dy >= 0 && y - st.dy < kH;
        const int fx = moved ? x - st.dx : x, fy = moved ? y - st.dy : y;
        wrong += std::memcmp(&pixels[static_cast<std::size_t>(y * kPitch + x * 4)],
                             &was[static_cast<std::size_t>(fy * kPitch + fx * 4)], 4) != 0;
      }
    }
    EXPECT_EQ(wrong, 0);
    cairo_region_destroy(area);
  }
  // A step both ways copies nothing.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kPitch) * kH, 9);
  pixels[0] = 1;
  const std::vector<unsigned char> was = pixels;
  const cairo_rectangle_int_t all{0, 0, kW, kH};
  cairo_region_t* area = cairo_region_create_rectangle(&all);
  shiftPixels(pixels.data(), kPitch, kW, kH, area, 1, 1);
  EXPECT_EQ(pixels, was);
  cairo_region_destroy(area);
}

}  // namespace
}  // namespace engine

