// Larger surfaces: the title bar's blue rule, the tablet side bar and its separator, the tablet
// panels' boxes and the month view's calendar background.

#include <algorithm>

#include "Canvas.h"
#include "Drawings.h"

namespace brevio::assets {

namespace {

// Height of the side bar's blue header, which carries the white "VELMORA" and "Brevio".
constexpr double kSideHeader = 30;

void blueBar(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, hex(0x4C86CF), palette::kBarBottom, 0, h);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h * 0.25);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

void sideBar(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, hex(0xF6F8FB), hex(0xDDE3EC), 0, h);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, kSideHeader);
  fillVertical(cr, palette::kBarTop, palette::kBarBottom, 0, kSideHeader);
  gloss(cr, 0, kSideHeader, 0.8);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kSideHeader, w, 1);
  setColor(cr, palette::kBarBorder);
  cairo_fill(cr);
  // The bottom band that carries the three buttons.
  const double band = 26;
  cairo_rectangle(cr, 0, h - band, w, band);
  fillVertical(cr, hex(0xD3DAE5), hex(0xBCC6D4), h - band, h);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h - band, w, 0.5);
  setColor(cr, hex(0xA4AFBF));
  cairo_fill(cr);
  // A shaded right edge where the side bar meets the main area.
  cairo_pattern_t* edge = cairo_pattern_create_linear(w - 4, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(edge, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, 0.25);
  cairo_set_source(cr, edge);
  cairo_rectangle(cr, w - 4, 0, 4, h);
  cairo_fill(cr);
  cairo_pattern_destroy(edge);
}

void sideBarLine(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.62, 0.67, 0.74, 0.2);
  cairo_pattern_add_color_stop_rgba(p, 0.15, 0.62, 0.67, 0.74, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.85, 0.62, 0.67, 0.74, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.62, 0.67, 0.74, 0.2);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A modal panel: a white card with a title band, floating on a soft shadow.
void panelBox(cairo_t* cr, double w, double h) {
  const double m = 5, r = 12;
  const double x = m, y = m, bw = w - 2 * m, bh = h - 2 * m;
  softShadow(cr, x, y, bw, bh, r, m - 0.5, 0.35);
  roundedRect(cr, x, y, bw, bh, r);
  fillVertical(cr, hex(0xFFFFFF), hex(0xF1F3F7), y, y + bh);
  insidePath(cr, [&] {
    const double band = 28;
    cairo_rectangle(cr, x, y, bw, band);
    fillVertical(cr, hex(0xFAFBFD), hex(0xE1E6EE), y, y + band);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y + band, bw, 1);
    setColor(cr, hex(0xC2C9D4));
    cairo_fill(cr);
  });
  cairo_set_line_width(cr, 1);
  setColor(cr, hex(0x8F9AAB));
  cairo_stroke(cr);
}

void calendarBackground(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.03;
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
  fillVertical(cr, hex(0xF7F9FC), hex(0xD5DFEC), 0, h);
  insidePath(cr, [&] {
    // Fine diagonal lines give the paper a light texture.
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgba(cr, 0.2, 0.35, 0.55, 0.06);
    for (double d = -h; d < w; d += 6) {
      cairo_move_to(cr, d, h);
      cairo_line_to(cr, d + h, 0);
    }
    cairo_stroke(cr);
  });
  cairo_set_line_width(cr, 1);
  setColor(cr, hex(0xAAB8CC));
  cairo_stroke(cr);
}

}  // namespace

void addBackgrounds(DrawingTable& t) {
  t["blueBar"] = blueBar;
  t["iPadRect"] = sideBar;
  t["iPadRectLine"] = sideBarLine;
  t["prefsBox"] = panelBox;
  t["prefsBox2"] = panelBox;
  t["calendarRect"] = calendarBackground;
}

}  // namespace brevio::assets
