#include "AppIcon.h"

#include <pango/pangocairo.h>

#include "Canvas.h"

namespace brevio::assets {

void drawAppIcon(cairo_t* cr, int size) {
  const double s = size;
  // A rounded tile with a margin, as launchers expect of a hicolor icon, in the bar's gradient.
  const double m = s / 16, r = s / 5;
  roundedRect(cr, m, m, s - 2 * m, s - 2 * m, r);
  fillVertical(cr, palette::kBarTop, palette::kBarBottom, m, s - m);
  gloss(cr, m, s - m, 0.6);
  setColor(cr, palette::kBarBorder);
  cairo_set_line_width(cr, s / 64);
  cairo_stroke(cr);

  // The initial in white, with a gold underline.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans Bold");
  pango_font_description_set_absolute_size(font, s * 0.58 * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, "B", -1);
  PangoRectangle ink;
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  cairo_move_to(cr, (s - ink.width) / 2 - ink.x, (s - ink.height) / 2 - ink.y - s / 24);
  setColor(cr, hex(0xFFFFFF));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  setColor(cr, palette::kGold);
  roundedRect(cr, s * 0.3, s * 0.76, s * 0.4, s / 20, s / 40);
  cairo_fill(cr);
}

}  // namespace brevio::assets
