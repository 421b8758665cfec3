/*
 * Provides the colour, path, fill, text and file-writing steps that drawings are built from. A
 * typical shape is laid down as a path, filled by a helper that keeps that path, given a sheen,
 * and stroked last. These steps meet in the context's current path and source, so a path that is
 * neither consumed nor cleared joins the next fill or stroke.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <system_error>

namespace brevio::assets {

namespace {
constexpr const char* kFontFamily = "Liberation Sans, DejaVu Sans, sans-serif";
constexpr double kPi = std::numbers::pi;
}  // namespace

Rgb hex(std::uint32_t rgb, double alpha) {
  return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
             alpha};
}

Rgb shade(Rgb c, double f) {
  // Alpha is left alone: f = 0.5 turns a channel of 0.8 into 0.4.
  if (f <= 1) return Rgb{c.r * f, c.g * f, c.b * f, c.a};
  // The cap keeps channels from passing 1: f = 1.4 lifts 0.5 to 0.7, and an f of 2 or more gives
  // plain white.
  const double t = std::min(f - 1, 1.0);
  return Rgb{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double tl, double tr,
                 double br, double bl) {
  // A radius above half the shorter side would make neighbouring arcs overlap. A 66 x 7 box asked
  // for radius 10 gets 3.5, a pill.
  const double limit = std::min(w, h) / 2;
  tl = std::min(tl, limit);
  tr = std::min(tr, limit);
  br = std::min(br, limit);
  bl = std::min(bl, limit);
  // Without a fresh subpath the first arc would be joined by a line to whatever point the path had
  // reached.
  cairo_new_sub_path(cr);
  // The arcs run clockwise and cairo_arc links each to the one before with a straight line, which
  // forms the sides. A radius of 0 leaves a square corner.
  cairo_arc(cr, x + w - tr, y + tr, tr, -kPi / 2, 0);
  cairo_arc(cr, x + w - br, y + h - br, br, 0, kPi / 2);
  cairo_arc(cr, x + bl, y + h - bl, bl, kPi / 2, kPi);
  cairo_arc(cr, x + tl, y + tl, tl, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  roundedRect(cr, x, y, w, h, r, r, r, r);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double y0, double y1, double strength) {
  const double mid = y0 + (y1 - y0) * 0.5;
  insidePath(cr, [&] {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, mid);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.42 * strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.10 * strength);
    cairo_set_source(cr, p);
    // The clip trims the over-wide rectangle to the shape. It starts 1 above y0 and ends exactly
    // at mid: for 0 to 40 it covers -1 to 20.
    cairo_rectangle(cr, -1e4, y0 - 1, 2e4, mid - y0 + 1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha) {
  const int steps = 6;
  // Each ring adds only a sixth of alpha, and the overlaps build up inwards: with alpha 0.35 the
  // middle reaches about 0.30.
  for (int i = steps; i >= 1; --i) {
    const double d = spread * i / steps;
    roundedRect(cr, x - d, y - d + spread * 0.3, w + 2 * d, h + 2 * d, r + d);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
    cairo_fill(cr);
  }
}

void drawCentredText(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* options = cairo_font_options_create();
  // Metrics that scale with the drawing keep the label's place the same at every density.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The layout must be told that its context's font options changed, or it may keep measurements
  // made with the old ones.
  pango_layout_context_changed(layout);

  PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size skips the conversion from points by screen resolution, so the size is in the
  // context's own units.
  pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);

  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double w = static_cast<double>(logical.width) / PANGO_SCALE;
  // Centre on the ink so that capitals without descenders sit in the middle of a button.
  const double inkTop = static_cast<double>(ink.y) / PANGO_SCALE;
  const double inkH = static_cast<double>(ink.height) / PANGO_SCALE;
  // With ink starting 3 below the layout's top and 10 high, cy = 20 gives y = 12, so the ink spans
  // 15 to 25.
  const double x = cx - w / 2, y = cy - inkTop - inkH / 2;
  if (style.shadowDy != 0) {
    cairo_move_to(cr, x, y + style.shadowDy);
    setColor(cr, style.shadow);
    pango_cairo_show_layout(cr, layout);
  }
  cairo_move_to(cr, x, y);
  setColor(cr, style.color);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
  std::filesystem::path tmp = file;
  // The suffix is added to the name itself, so the temporary file sits in the same directory and
  // can be renamed into place.
  tmp += ".part";
  if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

}  // namespace brevio::assets
