// The three buttons at the foot of the tablet side bar: Add Post, Information and Preferences.
// They are small glossy blue pills; pressed, they darken.

#include <algorithm>

#include "Canvas.h"
#include "Drawings.h"
#include "Glyphs.h"

namespace brevio::assets {

namespace {

// The shadow is the pill's own shape filled half a unit lower, under the body. The body ends at h
// - 0.7 and the shadow at h - 0.2, so taking 1.1 off the height keeps both inside the image.
void pillBody(cairo_t* cr, double w, double h, double radius, bool pressed) {
  cairo_save(cr);
  cairo_translate(cr, 0, 0.5);
  roundedRect(cr, 0.4, 0.4, w - 0.8, h - 1.1, radius);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fill above consumed the path, so the outline is built again. The border strokes this same
  // path at the end, so the fills in between have to leave it current.
  roundedRect(cr, 0.4, 0.4, w - 0.8, h - 1.1, radius);
  if (pressed) {
    fillVertical(cr, shade(palette::kBarTop, 0.55), shade(palette::kBarBottom, 0.7), 0.4, h - 0.7);
    gloss(cr, 0.4, h - 0.7, 0.25);
  } else {
    fillVertical(cr, palette::kBarTop, palette::kBarBottom, 0.4, h - 0.7);
    gloss(cr, 0.4, h - 0.7);
  }
  cairo_set_line_width(cr, 0.6);
  setColor(cr, palette::kBarBorder);
  cairo_stroke(cr);
}

TextStyle smallLabel(double size) {
  TextStyle s;
  s.size = size;
  s.shadowDy = -0.4;
  s.shadow = Rgb{0, 0, 0, 0.5};
  return s;
}

void addPostButton(cairo_t* cr, double w, double h, bool pressed) {
  // The radius is half the body's height, which makes the ends half circles: for h = 30 the body
  // is 28.9 high and the radius 14.45.
  pillBody(cr, w, h, (h - 1.1) / 2, pressed);
  drawCentredText(cr, "+ Add Post", w / 2, (h - 0.7) / 2, smallLabel(h * 0.5));
}

void infoButton(cairo_t* cr, double w, double h, bool pressed) {
  pillBody(cr, w, h, (h - 1.1) / 2, pressed);
  const double cy = (h - 0.7) / 2;
  const double r = h * 0.28;
  // Even-odd leaves an area inside two nested outlines unpainted, whichever way they run. The rule
  // stays set on the context, hence the return to winding after the fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  infoPath(cr, h * 0.55, cy, r);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Centres the label in the space right of the icon, less half a unit. With w = 80 and h = 30 the
  // icon ends at 24.9, so the text is centred at 51.95.
  drawCentredText(cr, "Info", h * 0.55 + r + (w - h * 0.55 - r) / 2 - 0.5, cy,
                  smallLabel(h * 0.46));
}

void prefsButton(cairo_t* cr, double w, double h, bool pressed) {
  pillBody(cr, w, h, std::min(w, h) * 0.24, pressed);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  gearPath(cr, w / 2, (h - 0.7) / 2, std::min(w, h) * 0.34);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// Each button goes in under a plain and a pressed name. The names must match stems in the asset
// list, since main counts a mismatch as a failure.
void addSideBarButtons(DrawingTable& t) {
  t["addPostBtn-iPad"] = [](cairo_t* cr, double w, double h) { addPostButton(cr, w, h, false); };
  t["addPostBtnHit-iPad"] = [](cairo_t* cr, double w, double h) { addPostButton(cr, w, h, true); };
  t["tabicon4New-iPad"] = [](cairo_t* cr, double w, double h) { infoButton(cr, w, h, false); };
  t["tabicon4NewHit-iPad"] = [](cairo_t* cr, double w, double h) { infoButton(cr, w, h, true); };
  t["tabIcon1-iPad"] = [](cairo_t* cr, double w, double h) { prefsButton(cr, w, h, false); };
  t["tabIcon1Hit-iPad"] = [](cairo_t* cr, double w, double h) { prefsButton(cr, w, h, true); };
}

}  // namespace brevio::assets
