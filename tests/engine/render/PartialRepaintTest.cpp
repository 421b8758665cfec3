// A frame painted over the last one, only where the screen changed, must give the pixels a
// whole repaint gives; and skipping what opaque rectangles hide must change no pixel.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/Display.h"
#include "engine/native/Native.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "support/ScreenPaint.h"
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

// Pixels that differ between `a` and `b` outside `area`: a change the window would not send.
int differingOutside(cairo_surface_t* a, cairo_surface_t* b, const cairo_region_t* area) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  int n = 0;
  for (int y = 0; y < h; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) + y * sa);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) + y * sb);
    for (int x = 0; x < w; ++x) {
      if (((ra[x] ^ rb[x]) & 0xFFFFFFu) != 0 && !cairo_region_contains_point(area, x, y)) ++n;
    }
  }
  return n;
}

// An empty screen stretched to fractional pixels per point, its status bar hidden.
struct Bare {
  Bare() { native.setStatusBar(StatusBar::Hidden); }
  Runtime runtime;
  Display display{computeMetrics(1000, 700, true, false), BREVIO_RESOURCE_DIR};
  Native native{runtime};
};

// One change to `display`, checked: after `stillFrames` partial repaints with nothing changed,
// `change` runs and the frame is repainted where ScreenChanges says. Every pixel that differs from
// the frame before is in that area (what the window sends), and the partial repaint gives the
// whole repaint, but for a few levels along antialiased edges. `alsoCheck` sees the area.
void checkOneChange(Display& display, Native& native, int stillFrames,
                    const std::function<void()>& change,
                    const std::function<void(const cairo_region_t*)>& alsoCheck = {}) {
  const auto& m = display.metrics();
  Painter partial(display), whole(display);
  ScreenChanges changes;
  cairo_surface_t* kept =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_surface_t* before =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_surface_t* after =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  const auto paintInto = [&](cairo_surface_t* s, Painter& p, const cairo_region_t* area) {
    testsupport::paintScreenInto(s, p, native, area);
  };
  for (int frame = 0; frame < stillFrames; ++frame) {
    cairo_region_t* area = changes.next(partial, native, kHeadlessClock);
    paintInto(kept, partial, area);
    cairo_region_destroy(area);
  }
  paintInto(before, whole, nullptr);
  change();
  cairo_region_t* area = changes.next(partial, native, kHeadlessClock);
  paintInto(kept, partial, area);
  paintInto(after, whole, nullptr);
  EXPECT_GT(differingPixels(before, after), 0) << "the change shows";
  EXPECT_EQ(differingOutside(before, after, area), 0) << "changed pixels left unsent";
  EXPECT_EQ(differingPixels(kept, after, 8), 0) << "changed pixels left unpainted";
  EXPECT_LT(differingPixels(kept, after, 0), 2 * m.pixelWidth) << "only along edges";
  if (alsoCheck) alsoCheck(area);
  cairo_region_destroy(area);
  cairo_surface_destroy(kept);
  cairo_surface_destroy(before);
  cairo_surface_destroy(after);
}

// A text changes on a ground of other objects: the area to repaint holds every pixel that differs
// from the frame before (what the window sends), and repainting only it gives the whole repaint.
// The area of a text is its glyphs' ink, old and new, so each way of moving or changing one is
// held against the pixels.
TEST(PartialRepaint, AChangedTextRepaintsEveryPixelItsGlyphsChange) {
  struct Case {
    const char* what;
    TextStyle style;
    const char* text;
    std::function<void(Text&, Group&, const ContentMetrics&)> change;
  };
  const TextStyle plain{"HelveticaNeue-Bold", 15, {0.1, 0.1, 0.1, 1}};
  TextStyle wrapped = plain;
  wrapped.wrapWidth = 120;
  TextStyle cut = wrapped;
  cut.boxHeight = 30;
  TextStyle embossed = plain;
  embossed.embossed = true;
  TextStyle italic{"HelveticaNeue-Italic", 19, {0.6, 0.1, 0.1, 1}};
  const char* kText = "Jumpy quails, W fjord";
  const char* kLong = "Wrapped over lines: glyphs, tall and deep, jumping quickly";
  // Whole device pixels: the screen's pixels per point.
  const auto pixelsX = [](const ContentMetrics& m, int n) { return n / m.pixelsPerPointX; };
  const auto pixelsY = [](const ContentMetrics& m, int n) { return n / m.pixelsPerPointY; };
  const std::vector<Case> cases = {
      {"moved sideways by whole pixels", plain, kText,
       [&](Text& t, Group&, const ContentMetrics& m) { t.setX(t.x() + pixelsX(m, 37)); }},
      {"moved down by whole pixels", plain, kText,
       [&](Text& t, Group&, const ContentMetrics& m) { t.setY(t.y() + pixelsY(m, 5)); }},
      {"moved by parts of a pixel", plain, kText,
       [](Text& t, Group&, const ContentMetrics&) {
         t.setX(t.x() + 3.37);
         t.setY(t.y() - 0.41);
       }},
      {"moved by less than a pixel", plain, kText,
       [](Text& t, Group&, const ContentMetrics&) { t.setX(t.x() + 0.13); }},
      {"its string changes", plain, kText,
       [](Text& t, Group&, const ContentMetrics&) { t.setText("Qg, a new title"); }},
      {"its string grows", plain, "ace",
       [](Text& t, Group&, const ContentMetrics&) { t.setText("ace of Wj, gyp"); }},
      {"its colour changes", plain, kText,
       [](Text& t, Group&, const ContentMetrics&) {
         TextStyle st = t.style();
         st.color = Color{0.9, 0.2, 0.2, 1};
         t.setStyle(st);
       }},
      {"wrapped over lines, moved", wrapped, kLong,
       [](Text& t, Group&, const ContentMetrics&) {
         t.setX(t.x() + 7.7);
         t.setY(t.y() + 2.2);
       }},
      {"cut to its box, moved", cut, kLong,
       [](Text& t, Group&, const ContentMetrics&) { t.setY(t.y() - 3.3); }},
      {"embossed, moved", embossed, kText,
       [](Text& t, Group&, const ContentMetrics&) { t.setY(t.y() + 1.6); }},
      {"slanted, moved", italic, "fly, jig",
       [](Text& t, Group&, const ContentMetrics&) { t.setX(t.x() - 2.6); }},
      {"its glyphs leave a clip", plain, kText,
       [](Text& t, Group& g, const ContentMetrics&) {
         g.setClip(Bounds{0, 0, 150, 200});
         t.setX(t.x() + 60.3);
       }},
      {"clipped, it slides further out", plain, kText,
       [](Text& t, Group& g, const ContentMetrics&) {
         g.setClip(Bounds{0, 0, 150, 200});
         t.setX(t.x() + 20);
         g.setX(g.x() - 0.5);
       }},
      {"hidden", plain, kText, [](Text& t, Group&, const ContentMetrics&) { t.setVisible(false); }},
      {"removed", plain, kText, [](Text& t, Group&, const ContentMetrics&) { t.removeSelf(); }},
      {"faded", plain, kText, [](Text& t, Group&, const ContentMetrics&) { t.setAlpha(0.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare bare;
    Display& display = bare.display;
    Native& native = bare.native;
    const auto& m = display.metrics();
    auto ground = display.newRect(nullptr, 400, 300, Color{0.95, 0.95, 0.9, 1});
    ground->setAnchor(0, 0);
    auto group = display.newGroup();
    group->setX(20.4);
    group->setY(30.2);
    auto band = display.newRect(group.get(), 300, 12, Color{0.7, 0.8, 0.9, 1});
    band->setAnchor(0, 0);
    band->setY(40);
    auto text = display.newText(group.get(), c.text, c.style);
    text->setAnchor(0, 0);
    text->setX(30.3);
    text->setY(35.7);
    // A second text that stays, its glyphs near the first's.
    auto other = display.newText(group.get(), "Stays put", plain);
    other->setAnchor(0, 0);
    other->setX(30.3);
    other->setY(70.1);
    // Twice still, so that the texts are drawn as they are from frame to frame.
    checkOneChange(display, native, 2, [&] { c.change(*text, *group, m); });
  }
}

// A plain rectangle whose top and bottom fall between pixels, moved sideways, leaves its partly
// covered edge rows as they were but at its ends; moved up or down, its edge columns. Each case
// also holds the area against the pixels: every pixel that differs is in it, and repainting only
// it gives the whole repaint, also where a clip's edge moves over it.
TEST(PartialRepaint, APlainRectangleMovedAlongItsEdgesRepaintsItsEndsNotItsEdgeLines) {
  struct Case {
    const char* what;
    std::function<void(Rect&, Group&)> change;
    // A point (content points, before the change) on its top edge's row, or its left edge's
    // column, halfway along, that must not be repainted; none when it may be.
    std::optional<std::pair<double, double>> keptEdge;
  };
  // About two pixels a point on a 1000 x 700 screen: edges at these points fall between pixels.
  constexpr double left = 40.3, top = 60.45, width = 300, height = 22.3;
  const std::vector<Case> cases = {
      {"sideways by parts of a pixel", [](Rect& r, Group&) { r.setX(r.x() + 17.35); },
       std::pair{left + width / 2, top}},
      {"sideways, back", [](Rect& r, Group&) { r.setX(r.x() - 30.1); },
       std::pair{left + width / 2, top}},
      {"its group slides sideways", [](Rect&, Group& g) { g.setX(g.x() + 11.7); },
       std::pair{left + width / 2, top}},
      {"up", [](Rect& r, Group&) { r.setY(r.y() - 9.8); }, std::pair{left, top + height / 2}},
      {"sideways under a clip whose top moves down over it",
       [](Rect& r, Group& g) {
         g.setClip(Bounds{0, top + 4.3, 400, 200});
         r.setX(r.x() + 8.2);
       },
       std::nullopt},
      {"sideways under a clip whose side moves",
       [](Rect& r, Group& g) {
         g.setClip(Bounds{0, 0, left + 120.7, 200});
         r.setX(r.x() + 5.5);
       },
       std::nullopt},
      {"sideways and half transparent", [](Rect& r, Group&) {
         r.setFill(Color{0.2, 0.3, 0.8, 0.5});
         r.setX(r.x() + 3.3);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bare bare;
    Display& display = bare.display;
    Native& native = bare.native;
    const auto& m = display.metrics();
    // A gradient under it, so that what shows through its partly covered pixels differs along
    // them.
    auto ground = display.newRect(nullptr, 480, 320, Color{0.95, 0.9, 0.9, 1});
    ground->setAnchor(0, 0);
    ground->setGradientBottom(Color{0.2, 0.6, 0.3, 1});
    auto group = display.newGroup();
    auto rect = display.newRect(group.get(), width, height, Color{0.1, 0.2, 0.7, 1});
    rect->setAnchor(0, 0);
    rect->setX(left);
    rect->setY(top);
    auto stays = display.newRect(nullptr, 60, 9.7, Color{0.9, 0.5, 0.1, 1});
    stays->setAnchor(0, 0);
    stays->setX(200.2);
    stays->setY(top + 15.1);
    checkOneChange(
        display, native, 1, [&] { c.change(*rect, *group); },
        [&](const cairo_region_t* area) {
          if (c.keptEdge) {
            EXPECT_FALSE(inArea(area, m, c.keptEdge->first, c.keptEdge->second))
                << "its edge line was repainted along its length";
          }
        });
  }
}

// A moved text repaints where its glyphs were and are, not its whole box: above short letters
// and between lines its box is left as it was.
TEST(PartialRepaint, AMovedTextRepaintsItsLinesInkNotItsBox) {
  Runtime runtime;
  Display display(computeMetrics(1000, 700, true, false), BREVIO_RESOURCE_DIR);
  const auto& m = display.metrics();
  TextStyle st{"HelveticaNeue", 20, {0, 0, 0, 1}};
  st.wrapWidth = 200;
  // Short letters only, on two lines: over them, to the box's top, is the room of tall ones.
  auto t = display.newText(nullptr, "occurrences acme moor\nsurveys", st);
  t->setAnchor(0, 0);
  t->setX(40.2);
  t->setY(50.6);
  Painter painter(display);
  cairo_surface_destroy(painter.paintToSurface());
  const Bounds box = t->localBounds();
  t->setX(t->x() + 30);
  cairo_region_t* area = painter.changedArea();
  // Just inside the box's top, across the first word, where nothing is inked before or after.
  const double top = 50.6 + box.yMin + 1;
  int repainted = 0;
  for (double x = 80; x < 160; x += 2) repainted += inArea(area, m, x, top) ? 1 : 0;
  EXPECT_EQ(repainted, 0) << "the room over short letters was repainted";
  // The letters themselves, at mid-height of the first line.
  EXPECT_TRUE(inArea(area, m, 90, 50.6 + box.yMin + 12));
  cairo_region_destroy(area);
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
