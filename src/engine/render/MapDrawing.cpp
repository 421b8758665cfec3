#include "engine/render/MapDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/CairoText.h"

namespace engine {

namespace {

constexpr double kCalloutMaxWidth = 240;
constexpr double kCalloutPad = 8;

// The grid step for `span` degrees: the round step that gives three to eight lines.
double gridStep(double span) {
  static const double steps[] = {0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 45};
  for (double s : steps) {
    // The steps rise, so the first that passes is the finest: a span of 3.2 gives 16 at 0.2 but
    // 6.4 at 0.5, so 0.5 is returned.
    if (span / s <= 8) return s;
  }
  return 90;
}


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

void drawMapPins(cairo_t* cr, const NativeView& map) {
  cairo_save(cr);
  for (const PinSpot& pin : mapPins(map)) {
    const ScreenPoint p = pin.place, h = pin.head;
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
    cairo_arc(cr, h.x, h.y, kPinHeadRadius, 0, 2 * M_PI);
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

void drawMapCallout(cairo_t* cr, const NativeView& map) {
  if (!map.callout || *map.callout >= map.markers.size()) return;
  const std::size_t index = *map.callout;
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
  const ScreenPoint head = mapPins(map)[index].head;
  const double tipY = head.y - kPinHeadRadius - 2;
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
  // The strip is 4 taller than the text, which sits 2 below its top; a text wider than the view
  // does not widen the strip past it.
  cairo_rectangle(cr, b.xMin, b.yMax - h - 4, std::min(w + 8, b.width()), h + 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_fill(cr);
  drawTextAt(cr, text, style, b.xMin + 4, b.yMax - h - 2);
  cairo_restore(cr);
}

}  // namespace engine

namespace engine {

namespace {

constexpr double kKmPerDegree = 111.2;

// Adds the ring (closed) or line to the path, leaving out points within a quarter of a point of
// the last one kept: finer steps than a pixel cost time and draw nothing more.
void addRing(cairo_t* cr, const MapProjection& projection, const ShapeRing& ring, double shift,
             bool close) {
  constexpr double kStep = 0.25;
  bool first = true;
  ScreenPoint last{};
  const std::size_t n = ring.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const GeoPoint& g = ring.points[i];
    const ScreenPoint s = projection.toScreen({g.latitude, g.longitude + shift});
    if (first) {
      cairo_move_to(cr, s.x, s.y);
      first = false;
      last = s;
    } else if (i + 1 == n || std::abs(s.x - last.x) > kStep || std::abs(s.y - last.y) > kStep) {
      cairo_line_to(cr, s.x, s.y);
      last = s;
    }
  }
  if (close) cairo_close_path(cr);
}

void setRgb(cairo_t* cr, const double (&c)[3]) { cairo_set_source_rgb(cr, c[0], c[1], c[2]); }

}  // namespace

bool drawMapLand(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                 ShoreAtlas& atlas) {
  // The detail follows the size of a device pixel on the ground.
  double px = 1, py = 0;
  cairo_user_to_device_distance(cr, &px, &py);
  const double pixelsPerPoint = std::max(std::hypot(px, py), 1e-6);
  const GeoBox shown = projection.shownBox();
  const double height = std::max(map.bounds.height(), 1.0);
  const double kmPerPixel = (shown.north - shown.south) * kKmPerDegree / height / pixelsPerPoint;
  const auto detail = atlas.detailFor(kmPerPixel);
  if (!detail) return false;
  // A little beyond the edges, so that shapes leave the view instead of stopping at its border.
  const double margin = (shown.north - shown.south) * 0.02;
  const GeoBox box{std::max(-90.0, shown.south - margin), shown.west - margin,
                   std::min(90.0, shown.north + margin), shown.east + margin};
  const Bounds& b = map.bounds;
  cairo_save(cr);
  cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
  setRgb(cr, kMapSea);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // On the densest screens (three device pixels a point and more) the rasteriser's fast
  // antialiasing looks the same and fills a whole country's shore in two thirds of the time.
  if (pixelsPerPoint >= 3) cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
  const auto shores = atlas.binsIn(MapLayer::Shore, *detail, box);
  // Land first, as one path so that neighbouring bins meet without a seam; then the rings
  // inside it, level by level: lakes, their islands, the islands' ponds.
  for (int level = 1; level <= 4; ++level) {
    for (const ShownBin& s : shores) {
      for (const ShapeRing& ring : s.bin->rings) {
        const bool now = level == 1 ? (ring.joined || ring.level == 1) : (!ring.joined && ring.level == level);
        if (now && ring.meets(box, s.shift)) addRing(cr, projection, ring, s.shift, true);
      }
    }
    setRgb(cr, level % 2 == 1 ? kMapLand : kMapSea);
    cairo_fill(cr);
  }
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Rivers: the major ones over a country, the lesser ones as the map comes closer, the
  // intermittent ones too once streets could be told (a whole country's minor rivers would be a
  // tangle, and cost a frame's time).
  const int riverLevels = kmPerPixel < 0.05  ? 7
                          : kmPerPixel < 0.2 ? 4
                          : kmPerPixel < 0.5 ? 3
                                             : 2;
  const auto rivers = atlas.binsIn(MapLayer::River, *detail, box);
  cairo_set_source_rgb(cr, 0.40, 0.60, 0.82);
  // One stroke for each width: the major rivers, the others, the minor and intermittent ones.
  static constexpr double kWidths[3] = {1.4, 1.1, 0.8};
  for (int width = 0; width < 3; ++width) {
    for (const ShownBin& s : rivers) {
      for (const ShapeRing& line : s.bin->rings) {
        const int w = line.level <= 1 ? 0 : line.level == 2 ? 1 : 2;
        if (line.level <= riverLevels && w == width && line.meets(box, s.shift)) {
          addRing(cr, projection, line, s.shift, false);
        }
      }
    }
    cairo_set_line_width(cr, kWidths[width]);
    cairo_stroke(cr);
  }
  const double dash[] = {4, 2};
  cairo_set_dash(cr, dash, 2, 0);
  for (const ShownBin& s : atlas.binsIn(MapLayer::Border, *detail, box)) {
    for (const ShapeRing& line : s.bin->rings) {
      if (line.level == 1 && line.meets(box, s.shift)) addRing(cr, projection, line, s.shift, false);
    }
  }
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgb(cr, 0.55, 0.38, 0.58);
  cairo_stroke(cr);
  cairo_restore(cr);
  atlas.keepOnly();
  return true;
}

void drawMap(cairo_t* cr, const NativeView& map, ShoreAtlas& atlas) {
  const MapProjection projection(map.region, map.bounds);
  const bool land = drawMapLand(cr, map, projection, atlas);
  if (!land) drawMapGrid(cr, map, projection, false);
  drawMapPins(cr, map);
  drawMapCallout(cr, map);
  drawMapCaption(cr, map, land ? "GSHHG shores, WDBII rivers and borders"
                               : "No coastline data: plain grid");
}

}  // namespace engine
