/*
 * Paints the splash from back to front: gradient, glow, arcs, tile, then three centred lines of
 * text. Sizes come from the shorter side and heights on the screen from h, with tile and text hung
 * from the same point at 0.36 of it, so their spacing holds in portrait and landscape.
 */
#include "LaunchImages.h"

#include <algorithm>
#include <numbers>

#include "Canvas.h"

namespace brevio::assets {

namespace {

constexpr double kPi = std::numbers::pi;

// The mark above the name: a rounded tile with three paint strokes fanning out like listings.
void drawMark(cairo_t* cr, double cx, double cy, double size) {
  const double x = cx - size / 2, y = cy - size / 2, r = size * 0.22;
  softShadow(cr, x, y, size, size, r, size * 0.06, 0.35);
  roundedRect(cr, x, y, size, size, r);
  fillVertical(cr, hex(0xFFFFFF), hex(0xDCE6F3), y, y + size);
  gloss(cr, y, y + size, 0.5);
  // The fill and sheen keep the tile's path; left in place, it would be stroked along with the
  // first paint stroke.
  cairo_new_path(cr);
  const Rgb strokes[] = {hex(0xF5B800), hex(0xE0483E), palette::kTitleBlue};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, size * 0.11);
  for (int i = 0; i < 3; ++i) {
    // The strokes sit at 0.3, 0.5 and 0.7 of the tile, and each ends 0.08 further left than the
    // one above.
    const double yy = y + size * (0.3 + 0.2 * i);
    cairo_move_to(cr, x + size * 0.24, yy + size * 0.04);
    cairo_curve_to(cr, x + size * 0.42, yy - size * 0.06, x + size * 0.58, yy + size * 0.08,
                   x + size * (0.76 - 0.08 * i), yy - size * 0.02);
    setColor(cr, strokes[i]);
    cairo_stroke(cr);
  }
}

}  // namespace

void drawLaunchImage(cairo_t* cr, int w, int h) {
  const double s = std::min(w, h);
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, hex(0x3070BE), hex(0x0E2A52), 0, h);
  cairo_new_path(cr);
  // A soft light behind the mark.
  cairo_pattern_t* glow =
      cairo_pattern_create_radial(w / 2.0, h * 0.4, 0, w / 2.0, h * 0.4, s * 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.22);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  // Beyond its radius the gradient continues its last stop, which is transparent, so painting
  // everywhere lights only the circle.
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  // Thin arcs in the lower part of the screen, like brush marks on a canvas.
  cairo_set_line_width(cr, s * 0.004);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    // The circles are centred below the screen, and the angles lie evenly about straight up, so
    // only their tops show. At 320 x 480 the centre is at y = 648 and the tops run from 408 up to
    // 318.4.
    cairo_arc(cr, w / 2.0, h * 1.35, s * (0.75 + 0.07 * i), kPi * 1.15, kPi * 1.85);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08 - 0.012 * i);
    cairo_stroke(cr);
  }

  drawMark(cr, w / 2.0, h * 0.36, s * 0.24);

  TextStyle small;
  small.size = s * 0.04;
  small.bold = true;
  small.color = Rgb{1, 1, 1, 0.75};
  // The offsets clear the tile, which reaches 0.12 s below the anchor: at 320 x 480 it ends at
  // 211.2 and the lines are centred on 236.8, 275.2 and 310.4.
  drawCentredText(cr, "V E L M O R A", w / 2.0, h * 0.36 + s * 0.2, small);

  TextStyle name;
  name.size = s * 0.16;
  name.shadowDy = s * 0.008;
  name.shadow = Rgb{0, 0, 0.1, 0.4};
  drawCentredText(cr, "Brevio", w / 2.0, h * 0.36 + s * 0.32, name);

  TextStyle tagline;
  tagline.size = s * 0.052;
  tagline.bold = false;
  tagline.color = Rgb{0.86, 0.92, 1, 1};
  drawCentredText(cr, "Opportunities for artists", w / 2.0, h * 0.36 + s * 0.43, tagline);
}

}  // namespace brevio::assets
