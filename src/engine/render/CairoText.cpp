#include "engine/render/CairoText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Fonts.h"

namespace engine {

void drawTextAt(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
  // Painted as measured, under the screen's matrix: updating the layout for this cairo would
  // also move the shared context to its matrix and font options, and every text measured after
  // it would come out wider or narrower than it is painted (see Fonts::layout).
  PangoLayout* layout = Fonts::instance().layout(text, style);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void measureText(const std::string& text, const TextStyle& style, double* w, double* h) {
  Fonts::instance().measure(text, style, w, h);
}

void roundedRectPath(cairo_t* cr, const Bounds& b, double radius) {
  const double r = std::min({radius, b.width() / 2, b.height() / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.xMax - r, b.yMin + r, r, -M_PI / 2, 0);
  cairo_arc(cr, b.xMax - r, b.yMax - r, r, 0, M_PI / 2);
  cairo_arc(cr, b.xMin + r, b.yMax - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, b.xMin + r, b.yMin + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace engine
