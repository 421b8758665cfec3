// Buttons of the title bar (back, list toggles, Edit and Done, reload), the month arrows and the
// tablet panel's closing button, in the glossy bar-button look of the product's blue bars.

#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "Drawings.h"
#include "Glyphs.h"

namespace brevio::assets {

namespace {

constexpr double kPi = std::numbers::pi;

enum class Shape { Rounded, PointedLeft };

// The button's outline; the bottom point is left free for the drop shadow.
void bodyPath(cairo_t* cr, double w, double h, Shape shape) {
  // The half-point inset keeps the 1-point border inside the image. With h = 29 the body runs from
  // 0.5 to 28, and its shadow, drawn one point lower, ends exactly at 29.
  const double x = 0.5, y = 0.5, bw = w - 1, bh = h - 1.5;
  const double r = bh * 0.2;
  if (shape == Shape::Rounded) {
    roundedRect(cr, x, y, bw, bh, r);
    return;
  }
  // For h = 29 the body is 27.5 high, so the point takes up 11 points on the left and the straight
  // top edge starts at x = 11.5.
  const double tip = bh * 0.4;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + tip, y);
  // cairo_arc first draws a line from the current point to the start of the arc, which is how the
  // top edge and the right side come about.
  cairo_arc(cr, x + bw - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + bw - r, y + bh - r, r, 0, kPi / 2);
  cairo_line_to(cr, x + tip, y + bh);
  cairo_line_to(cr, x, y + bh / 2);
  cairo_close_path(cr);
}

// The two ends of the body's vertical gradient and its outline colour. Pressing a button changes
// the gradient only; the outline stays as given.
struct Tint {
  Rgb top, bottom, border;
};

const Tint kBarTint{palette::kBarTop, palette::kBarBottom, palette::kBarBorder};
const Tint kDoneTint{palette::kDoneTop, palette::kDoneBottom, hex(0x123F86)};

// Paints from back to front: shadow, body, shading, outline. The outline strokes the same path the
// body was filled with, so each step after the second bodyPath call has to leave that path in
// place.
void drawBody(cairo_t* cr, double w, double h, Shape shape, const Tint& tint, bool pressed) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A faint shadow under the button lifts it off the white bar.
  cairo_save(cr);
  // The path is built while the shift is active, because cairo fixes coordinates when they are
  // added. The restore puts the body itself back at its own height.
  cairo_translate(cr, 0, 1);
  bodyPath(cr, w, h, shape);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_fill(cr);
  cairo_restore(cr);

  const Rgb top = pressed ? shade(tint.top, 0.6) : tint.top;
  const Rgb bottom = pressed ? shade(tint.bottom, 0.7) : tint.bottom;
  bodyPath(cr, w, h, shape);
  // 0.5 and h - 1 are the top and bottom of the body, so the gradient spans exactly the outline.
  fillVertical(cr, top, bottom, 0.5, h - 1);
  if (pressed) {
    // Pressed in: the light comes from below and the top edge is in shadow.
    insidePath(cr, [&] {
      // The shadow fades out over the upper 45 percent, about 13 points at h = 29. Below that the
      // gradient holds its last stop, which is fully transparent, so painting the whole area
      // leaves the lower part unchanged.
      cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h * 0.45);
      cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
      cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
      cairo_set_source(cr, p);
      cairo_paint(cr);
      // The context holds its own reference to the pattern, so this gives up only the local one.
      cairo_pattern_destroy(p);
    });
    gloss(cr, 0.5, h - 1, 0.3);
  } else {
    gloss(cr, 0.5, h - 1);
  }
  cairo_set_line_width(cr, 1);
  setColor(cr, tint.border);
  // Stroking also clears the path, so the callers can begin their sign or label with an empty one.
  cairo_stroke(cr);
}

// Fills the glyph path that `path` adds, white over a dark emboss line above it.
template <typename PathFn>
void embossedGlyph(cairo_t* cr, PathFn path, bool evenOdd) {
  // Even-odd makes a shape lying inside another a hole, whichever way it was drawn. The rule is
  // set outside the save and restore pair, so it has to be put back by hand at the end.
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_save(cr);
  cairo_translate(cr, 0, -0.8);
  cairo_new_path(cr);
  // `path` runs twice, here under the shift and again without it, so it may only add outlines and
  // must not paint or keep state between calls.
  path();
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  path();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void labelButton(cairo_t* cr, double w, double h, const std::string& label, const Tint& tint,
                 bool pressed) {
  drawBody(cr, w, h, Shape::Rounded, tint, pressed);
  TextStyle style;
  style.size = h * 0.43;
  style.shadowDy = -0.8;
  style.shadow = Rgb{0, 0, 0, 0.5};
  // The text is centred on the body, not on the image: for h = 29 that is y = 14.25 instead of
  // 14.5. The other bar buttons place their signs by the same formula.
  drawCentredText(cr, label, w / 2, (h - 1.5) / 2 + 0.5, style);
}

void backButton(cairo_t* cr, double w, double h, bool pressed) {
  drawBody(cr, w, h, Shape::PointedLeft, kBarTint, pressed);
  const double cy = (h - 1.5) / 2 + 0.5;
  const double len = h * 0.42;
  // Right of the middle, because the point narrows the left side: 20.16 instead of 18 in a
  // 36-point button.
  const double cx = w * 0.56;
  cairo_save(cr);
  cairo_translate(cr, 0, -0.8);
  // drawBackArrow takes a colour and paints by itself, so the emboss is made here with two calls
  // instead of through embossedGlyph. The dark one goes first so that the white one covers all but
  // its upper edge.
  drawBackArrow(cr, cx, cy, len, h * 0.11, Rgb{0, 0, 0, 0.45});
  cairo_restore(cr);
  drawBackArrow(cr, cx, cy, len, h * 0.11, Rgb{1, 1, 1, 1});
}

enum class Toggle { Month, Map, List };

void toggleButton(cairo_t* cr, double w, double h, Toggle kind, bool pressed) {
  drawBody(cr, w, h, Shape::Rounded, kBarTint, pressed);
  const double cx = w / 2, cy = (h - 1.5) / 2 + 0.5;
  switch (kind) {
    case Toggle::Month:
      embossedGlyph(
          cr, [&] { calendarPath(cr, cx, cy, h * 0.66, h * 0.6); }, true);
      break;
    case Toggle::Map:
      embossedGlyph(
          cr, [&] { pinPath(cr, cx, cy, h * 0.62); }, true);
      break;
    case Toggle::List:
      embossedGlyph(
          cr, [&] { listPath(cr, cx, cy, h * 0.66, h * 0.5); }, false);
      break;
  }
}

// A round glossy blue button; pressed it turns white with a blue sign (inverted).
void discBody(cairo_t* cr, double w, double h, bool pressed, double ringWidth) {
  // The radius leaves room for half the ring and the dark hairline around it. At 22 x 22 with a
  // ring of 1.21 it is 10.095; the ring then ends at 10.7 and the hairline at 11, the image's
  // edge.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - ringWidth / 2 - 0.3;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  if (pressed) {
    fillVertical(cr, hex(0xFFFFFF), hex(0xD3DEEC), cy - r, cy + r);
  } else {
    fillVertical(cr, palette::kBarTop, palette::kBarBottom, cy - r, cy + r);
    gloss(cr, cy - r, cy + r);
  }
  cairo_set_line_width(cr, ringWidth);
  setColor(cr, pressed ? palette::kBlue : Rgb{1, 1, 1, 0.95});
  cairo_stroke_preserve(cr);
  // Drops the disc's circle, which the stroke above preserved; otherwise the hairline would be
  // drawn along it as well.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r + ringWidth / 2 + 0.15, 0, 2 * kPi);
  cairo_set_line_width(cr, 0.3);
  setColor(cr, hex(0x0F2B52, 0.7));
  cairo_stroke(cr);
}

void reloadButton(cairo_t* cr, double w, double h, bool pressed, double ringWidth) {
  discBody(cr, w, h, pressed, ringWidth);
  // Follows the ring colour in discBody: blue on the white pressed disc, white on the blue one.
  const Rgb sign = pressed ? palette::kBlue : Rgb{1, 1, 1, 1};
  drawCircularArrows(cr, w / 2, h / 2, std::min(w, h) * 0.24, std::min(w, h) * 0.085, sign);
}

void monthArrow(cairo_t* cr, double w, double h, bool right, bool pressed) {
  const double ring = std::min(w, h) * 0.06;
  discBody(cr, w, h, pressed, ring);
  // The shift is 6 percent of the width, so in a 22-point button the triangle is placed at x =
  // 12.32 when it points right and 9.68 when it points left.
  cairo_new_path(cr);
  // Optical centre: a triangle sits slightly towards its point.
  trianglePath(cr, w / 2 + (right ? 0.06 : -0.06) * w, h / 2, std::min(w, h) * 0.46, right);
  setColor(cr, pressed ? palette::kBlue : Rgb{1, 1, 1, 1});
  cairo_fill(cr);
}

// Works in the same order as drawBody, with its own greys, a shallower shadow and a thinner
// outline. The path laid before the fill is again the one stroked at the end.
void greyButton(cairo_t* cr, double w, double h, bool pressed) {
  const double r = h * 0.28;
  cairo_save(cr);
  cairo_translate(cr, 0, 0.6);
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1.5, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1.5, r);
  if (pressed) {
    fillVertical(cr, hex(0xADADAD), hex(0x8E8E8E), 0.5, h - 1);
  } else {
    fillVertical(cr, hex(0xFBFBFB), hex(0xC8C8C8), 0.5, h - 1);
    gloss(cr, 0.5, h - 1, 0.8);
  }
  cairo_set_line_width(cr, 0.8);
  setColor(cr, pressed ? hex(0x5E5E5E) : hex(0x8C8C8C));
  cairo_stroke(cr);
}

}  // namespace

// The keys have to match the stems in kImageFamilies, "-hit" and "-iPad" endings included.
void addBarButtons(DrawingTable& t) {
  t["backBtn"] = [](cairo_t* cr, double w, double h) { backButton(cr, w, h, false); };
  t["backBtn-hit"] = [](cairo_t* cr, double w, double h) { backButton(cr, w, h, true); };
  for (bool pressed : {false, true}) {
    const std::string hit = pressed ? "-hit" : "";
    // `pressed` is captured by value because the stored function outlives this loop; a reference
    // would dangle by the time it draws.
    t["monthBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      toggleButton(cr, w, h, Toggle::Month, pressed);
    };
    t["mapBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      toggleButton(cr, w, h, Toggle::Map, pressed);
    };
    t["listBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      toggleButton(cr, w, h, Toggle::List, pressed);
    };
    t["editBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      labelButton(cr, w, h, "Edit", kBarTint, pressed);
    };
    t["doneBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      labelButton(cr, w, h, "Done", kDoneTint, pressed);
    };
    t["monthPrev" + hit] = [pressed](cairo_t* cr, double w, double h) {
      monthArrow(cr, w, h, false, pressed);
    };
    t["monthNext" + hit] = [pressed](cairo_t* cr, double w, double h) {
      monthArrow(cr, w, h, true, pressed);
    };
    t["greyBtn" + hit] = [pressed](cairo_t* cr, double w, double h) {
      greyButton(cr, w, h, pressed);
    };
  }
  // The tablet's month arrows have a plain form only; the image list names no "-hit" family for
  // them.
  t["monthPrev-iPad"] = [](cairo_t* cr, double w, double h) { monthArrow(cr, w, h, false, false); };
  t["monthNext-iPad"] = [](cairo_t* cr, double w, double h) { monthArrow(cr, w, h, true, false); };
  t["reload"] = [](cairo_t* cr, double w, double h) { reloadButton(cr, w, h, false, w * 0.055); };
  t["reload-hit"] = [](cairo_t* cr, double w, double h) {
    reloadButton(cr, w, h, true, w * 0.055);
  };
  // The tablet's sits on the blue side-bar header, where a bolder white ring keeps it apart.
  t["reload-iPad"] = [](cairo_t* cr, double w, double h) {
    // At 22 points the ring is 1.76 wide here, against 1.21 for the other reload buttons.
    reloadButton(cr, w, h, false, w * 0.08);
  };
}

}  // namespace brevio::assets
