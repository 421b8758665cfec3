// Icons of the phone tab bar. Each tab has a plain icon (grey, embossed) and a selected one,
// also shown while pressed (lit blue with a sheen): Brevio's categories, Post, Preferences and
// About.

#include <algorithm>

#include "Canvas.h"
#include "Drawings.h"
#include "Glyphs.h"

namespace brevio::assets {

namespace {

enum class Glyph { Categories, Post, Preferences, About };

void glyphPath(cairo_t* cr, Glyph g, double w, double h) {
  const double s = std::min(w, h);
  const double cx = w / 2, cy = h / 2;
  switch (g) {
    case Glyph::Categories:
      gridPath(cr, cx, cy, s * 0.78);
      break;
    case Glyph::Post:
      plusDiscPath(cr, cx, cy, s * 0.42);
      break;
    case Glyph::Preferences:
      gearPath(cr, cx, cy, s * 0.44);
      break;
    case Glyph::About:
      infoPath(cr, cx, cy, s * 0.42);
      break;
  }
}

void tabIcon(cairo_t* cr, double w, double h, Glyph g, bool selected) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const double s = std::min(w, h);
  // A dark edge under the glyph, the engraved look of tab icons on a dark bar.
  cairo_save(cr);
  cairo_translate(cr, 0, s * 0.035);
  cairo_new_path(cr);
  glyphPath(cr, g, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  glyphPath(cr, g, w, h);
  if (selected) {
    fillVertical(cr, hex(0x9BDCFF), hex(0x1669D2), h * 0.1, h * 0.9);
    gloss(cr, h * 0.1, h * 0.9, 1.1);
  } else {
    fillVertical(cr, hex(0xBDBDBD), hex(0x7D7D7D), h * 0.1, h * 0.9);
  }
  cairo_new_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void addTabIcons(DrawingTable& t) {
  const struct {
    const char* plain;
    const char* selected;
    Glyph glyph;
  } tabs[] = {
      {"tabIcon11", "tabIcon1", Glyph::Categories},
      {"tabIcon22", "tabIcon2", Glyph::Post},
      {"tabIcon32", "tabIcon3", Glyph::Preferences},
      {"tabicon4New", "tabicon4NewHit", Glyph::About},
  };
  for (const auto& tab : tabs) {
    t[tab.plain] = [g = tab.glyph](cairo_t* cr, double w, double h) {
      tabIcon(cr, w, h, g, false);
    };
    t[tab.selected] = [g = tab.glyph](cairo_t* cr, double w, double h) {
      tabIcon(cr, w, h, g, true);
    };
  }
}

}  // namespace brevio::assets
