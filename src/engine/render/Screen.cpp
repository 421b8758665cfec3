#include "engine/render/Screen.h"

#include "engine/render/NativeOverlay.h"
#include "engine/render/PngWriter.h"

#include <cmath>

namespace engine {

Bounds screenBounds(const ContentMetrics& m) {
  return {m.screenOriginX(), m.screenOriginY(), m.screenOriginX() + m.actualContentWidth(),
          m.screenOriginY() + m.actualContentHeight()};
}

namespace {

// Whether `area` (device pixels) meets the status bar, a pixel wider all round.
bool reachesStatusBar(const ContentMetrics& m, const cairo_region_t* area) {
  const Bounds s = screenBounds(m);
  const int x0 = static_cast<int>(std::floor(m.offsetX + s.xMin * m.pixelsPerPointX)) - 1;
  const int y0 = static_cast<int>(std::floor(m.offsetY + s.yMin * m.pixelsPerPointY)) - 1;
  const int x1 = static_cast<int>(std::ceil(m.offsetX + s.xMax * m.pixelsPerPointX)) + 1;
  const int y1 = static_cast<int>(
                     std::ceil(m.offsetY + (s.yMin + kStatusBarHeight) * m.pixelsPerPointY)) +
                 1;
  const cairo_rectangle_int_t bar{x0, y0, x1 - x0, y1 - y0};
  return cairo_region_contains_rectangle(area, &bar) != CAIRO_REGION_OVERLAP_OUT;
}

}  // namespace

void paintScreen(cairo_t* cr, Painter& painter, const Native& native, Ms now,
                 const std::string& clock, int pressedButton, const NativeViewDrawer& drawView,
                 const cairo_region_t* area, const std::vector<cairo_rectangle_int_t>* boxes) {
  const ContentMetrics& m = painter.metrics();
  cairo_save(cr);
  if (area) {
    if (boxes) {
      painter.paint(cr, *boxes);
    } else {
      painter.paint(cr, area);
    }
    const int n = cairo_region_num_rectangles(area);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(area, i, &r);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
  } else {
    painter.paint(cr);
  }
  cairo_translate(cr, m.offsetX, m.offsetY);
  cairo_scale(cr, m.pixelsPerPointX, m.pixelsPerPointY);
  const Bounds s = screenBounds(m);
  drawNativeViews(cr, native, drawView);
  // Laying out its clock costs more than the bar's pixels: an area away from it leaves it be.
  if (!area || reachesStatusBar(m, area)) drawStatusBar(cr, native.statusBar(), s, clock);
  if (native.activityIndicator()) drawActivityIndicator(cr, s, now.count());
  if (const Alert* top = native.topAlert()) {
    const Transform square = squarePoints(m);
    const Bounds screen = inSquarePoints(m, s);
    cairo_scale(cr, square.sx, square.sy);
    drawAlert(cr, *top, layoutAlert(*top, screen), screen, pressedButton);
  }
  cairo_restore(cr);
}

cairo_region_t* ScreenChanges::next(Painter& painter, const Native& native,
                                    const std::string& clock) {
  const ContentMetrics& m = painter.metrics();
  const cairo_rectangle_int_t all{0, 0, m.pixelWidth, m.pixelHeight};
  // Native parts in whole device pixels, a pixel wider for antialiasing.
  const auto pixels = [&m](const Bounds& b) {
    const int x0 = static_cast<int>(std::floor(m.offsetX + b.xMin * m.pixelsPerPointX)) - 1;
    const int y0 = static_cast<int>(std::floor(m.offsetY + b.yMin * m.pixelsPerPointY)) - 1;
    const int x1 = static_cast<int>(std::ceil(m.offsetX + b.xMax * m.pixelsPerPointX)) + 1;
    const int y1 = static_cast<int>(std::ceil(m.offsetY + b.yMax * m.pixelsPerPointY)) + 1;
    return cairo_rectangle_int_t{x0, y0, x1 - x0, y1 - y0};
  };
  const Bounds s = screenBounds(m);
  std::vector<cairo_rectangle_int_t> nativeNow;
  // An alert dims the whole screen.
  if (native.topAlert() != nullptr) nativeNow.push_back(all);
  if (native.activityIndicator()) nativeNow.push_back(pixels(activityIndicatorBox(s)));
  for (const NativeView& v : native.views()) nativeNow.push_back(pixels(v.bounds));
  // The status bar over a changed part of the tree is repainted with that part.
  const bool statusChanged = native.statusBar() != statusBefore_ ||
                             (native.statusBar() != StatusBar::Hidden && clock != clockBefore_);
  const cairo_rectangle_int_t status = pixels({s.xMin, s.yMin, s.xMax, s.yMin + kStatusBarHeight});
  cairo_region_t* area = nullptr;
  clearShift();
  if (whole_) {
    area = cairo_region_create_rectangle(&all);
  } else {
    area = painter.changedArea(&shift_);
    for (const auto& r : nativeBefore_) cairo_region_union_rectangle(area, &r);
    for (const auto& r : nativeNow) cairo_region_union_rectangle(area, &r);
    if (statusChanged) cairo_region_union_rectangle(area, &status);
    cairo_region_intersect_rectangle(area, &all);
    if (shift_.area) {
      // The native layer is drawn over the tree where it is, not moved with it: a pixel under it
      // in either frame is painted.
      std::vector<cairo_rectangle_int_t> over = nativeBefore_;
      over.insert(over.end(), nativeNow.begin(), nativeNow.end());
      if (native.statusBar() != StatusBar::Hidden || statusBefore_ != StatusBar::Hidden)
        over.push_back(status);
      for (const cairo_rectangle_int_t& r : over) {
        const cairo_rectangle_int_t from{r.x + shift_.dx, r.y + shift_.dy, r.width, r.height};
        cairo_region_subtract_rectangle(shift_.area, &r);
        cairo_region_subtract_rectangle(shift_.area, &from);
      }
      if (cairo_region_is_empty(shift_.area)) clearShift();
    }
  }
  whole_ = false;
  nativeBefore_ = std::move(nativeNow);
  statusBefore_ = native.statusBar();
  clockBefore_ = clock;
  return area;
}

ScreenChanges::~ScreenChanges() { clearShift(); }

void ScreenChanges::clearShift() {
  if (shift_.area) cairo_region_destroy(shift_.area);
  shift_ = {};
}

bool writeScreenPng(Painter& painter, const Native& native, Ms now,
                    const std::filesystem::path& file, std::string* why) {
  const ContentMetrics& m = painter.metrics();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_t* cr = cairo_create(surface);
  paintScreen(cr, painter, native, now, kHeadlessClock);
  cairo_destroy(cr);
  const bool ok = writePngFast(surface, file, why);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace engine
