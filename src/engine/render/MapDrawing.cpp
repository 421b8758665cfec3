#include "engine/render/MapDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/CairoText.h"

namespace engine {

namespace {

constexpr double kPinHeight = 24;  // from the place to the centre of the head
constexpr double kPinHead = 6;
constexpr double kPinGrab = 12;  // how far from the head a click still takes the pin
constexpr double kCalloutMaxWidth = 240;
constexpr double kCalloutPad = 8;

// The grid step for `span` degrees: the round step that gives three to eight lines.
double gridStep(double span) {
  static const double steps[] = {0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 45};
  for (double s : steps) {
    if (span / s <= 8) return s;
  }
  return 90;
}

ScreenPoint pinHead(const ScreenPoint& place) { return {place.x, place.y - kPinHeight}; }

}  // namespace

void drawMapGrid(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                 bool forCoast) {
  const Bounds& b = map.bounds;
  cairo_save(cr);
  cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
  if (forCoast) {
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.92);
  } else {
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.90);
  }
  cairo_fill(cr);
  const GeoBox box = projection.shownBox();
  cairo_set_line_width(cr, 0.5);
  cairo_set_source_rgba(cr, 0.35, 0.45, 0.55, forCoast ? 0.3 : 0.5);
  const double lonStep = gridStep(box.east - box.west);
  for (double lon = std::ceil(box.west / lonStep) * lonStep; lon <= box.east; lon += lonStep) {
    const double x = projection.toScreen({box.north, lon}).x;
    cairo_move_to(cr, x, b.yMin);
    cairo_line_to(cr, x, b.yMax);
  }
  const double latStep = gridStep(box.north - box.south);
  for (double lat = std::ceil(box.south / latStep) * latStep; lat <= box.north; lat += latStep) {
    const double y = projection.toScreen({lat, map.region.centre.longitude}).y;
    cairo_move_to(cr, b.xMin, y);
    cairo_line_to(cr, b.xMax, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawMapPins(cairo_t* cr, const NativeView& map, const MapProjection& projection) {
  cairo_save(cr);
  for (const MapMarker& m : map.markers) {
    const ScreenPoint p = projection.toScreen({m.latitude, m.longitude});
    const ScreenPoint h = pinHead(p);
    // The shadow on the ground, the needle, then the head with a highlight.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, 1, 0.4);
    cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, h.x, h.y);
    cairo_stroke(cr);
    cairo_arc(cr, h.x, h.y, kPinHead, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.86, 0.12, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.05, 0.05);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, h.x - 2, h.y - 2, 1.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

std::optional<std::size_t> mapPinAt(const NativeView& map, const MapProjection& projection,
                                    double x, double y) {
  for (std::size_t i = map.markers.size(); i-- > 0;) {
    const MapMarker& m = map.markers[i];
    const ScreenPoint p = projection.toScreen({m.latitude, m.longitude});
    const ScreenPoint h = pinHead(p);
    const bool onHead = std::hypot(x - h.x, y - h.y) <= kPinGrab;
    const bool onNeedle = std::abs(x - p.x) <= 4 && y >= h.y && y <= p.y + 2;
    if (onHead || onNeedle) return i;
  }
  return std::nullopt;
}

void drawMapCallout(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                    std::size_t index) {
  if (index >= map.markers.size()) return;
  const MapMarker& m = map.markers[index];
  const Bounds& b = map.bounds;
  const double maxText =
      std::max(40.0, std::min(kCalloutMaxWidth, b.width() - 16) - 2 * kCalloutPad);
  TextStyle title{"HelveticaNeue-Bold", 14, Color{0, 0, 0, 1}, TextAlign::Left, 0};
  TextStyle subtitle{"HelveticaNeue", 11, Color{0.3, 0.3, 0.3, 1}, TextAlign::Left, 0};
  double tw = 0, th = 0, sw = 0, sh = 0;
  measureText(m.title, title, &tw, &th);
  measureText(m.subtitle, subtitle, &sw, &sh);
  // Long texts wrap at the callout's width.
  if (tw > maxText) {
    title.wrapWidth = maxText;
    measureText(m.title, title, &tw, &th);
  }
  if (sw > maxText) {
    subtitle.wrapWidth = maxText;
    measureText(m.subtitle, subtitle, &sw, &sh);
  }
  const double w = std::max(tw, sw) + 2 * kCalloutPad;
  const double h = th + (m.subtitle.empty() ? 0 : 2 + sh) + 2 * kCalloutPad;
  const ScreenPoint head = pinHead(projection.toScreen({m.latitude, m.longitude}));
  const double tipY = head.y - kPinHead - 2;
  // The callout is drawn in square points about its tip, as wide as they are high on the
  // device, so a screen that stretches content points (the iPad3's) does not stretch it.
  cairo_matrix_t device;
  cairo_get_matrix(cr, &device);
  const double stretch = device.xx > 0 && device.yy > 0 ? device.yy / device.xx : 1;
  const double mapTop = tipY + (b.yMin - tipY) * stretch;
  double left = std::clamp(head.x - w / 2, b.xMin + 4, std::max(b.xMin + 4, b.xMax - 4 - w));
  double top = tipY - 8 - h;
  if (top < mapTop + 4) top = mapTop + 4;
  const Bounds box{left, top, left + w, top + h};
  cairo_save(cr);
  cairo_translate(cr, 0, tipY);
  cairo_scale(cr, 1, 1 / stretch);
  cairo_translate(cr, 0, -tipY);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  roundedRectPath(cr, Bounds{box.xMin + 1, box.yMin + 2, box.xMax + 1, box.yMax + 2}, 8);
  cairo_fill(cr);
  roundedRectPath(cr, box, 8);
  if (tipY - 8 > box.yMax - 1) {
    const double tx = std::clamp(head.x, box.xMin + 12, box.xMax - 12);
    cairo_move_to(cr, tx - 7, box.yMax);
    cairo_line_to(cr, head.x, tipY);
    cairo_line_to(cr, tx + 7, box.yMax);
    cairo_close_path(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  drawTextAt(cr, m.title, title, box.xMin + kCalloutPad, box.yMin + kCalloutPad);
  if (!m.subtitle.empty()) {
    drawTextAt(cr, m.subtitle, subtitle, box.xMin + kCalloutPad, box.yMin + kCalloutPad + th + 2);
  }
  cairo_restore(cr);
}

void drawMapCaption(cairo_t* cr, const NativeView& map, const std::string& text) {
  const TextStyle style{"HelveticaNeue", 9, Color{0.2, 0.25, 0.3, 1}, TextAlign::Left, 0};
  double w = 0, h = 0;
  measureText(text, style, &w, &h);
  const Bounds& b = map.bounds;
  cairo_save(cr);
  cairo_rectangle(cr, b.xMin, b.yMax - h - 4, std::min(w + 8, b.width()), h + 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
  drawTextAt(cr, text, style, b.xMin + 4, b.yMax - h - 2);
  cairo_restore(cr);
}

}  // namespace engine
