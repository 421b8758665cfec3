// Row backgrounds (the grouped rounded rows of lists and Preferences), the full-width row
// buttons of the detail and About pages, and the small marks drawn on rows: the disclosure
// arrow, the region tick, the favourite star, the delete button and the calendar's day mark.

#include <algorithm>
#include <numbers>

#include "Canvas.h"
#include "Drawings.h"
#include "Glyphs.h"

namespace brevio::assets {

namespace {

constexpr double kPi = std::numbers::pi;

// Where a row sits in its group; Single counts as both first and last.
enum class Place { First, Middle, Last, Single };

// The two ends of the fill gradient and the line colours. The separator colour has no effect on
// Last and Single rows.
struct RowTint {
  Rgb top, bottom, border, separator;
};

const RowTint kWhiteRow{hex(0xFFFFFF), hex(0xF4F5F7), palette::kRowBorder, palette::kSeparator};
const RowTint kHeaderRow{hex(0xB7C1CF), hex(0x8593A7), hex(0x76839A), hex(0x6E7A8F)};

// Rows of a group stack edge to edge: only the group's ends are rounded and outlined, and each
// row but the last draws the separator under it.
void groupedRow(cairo_t* cr, double w, double h, Place place, const RowTint& tint) {
  const bool roundTop = place == Place::First || place == Place::Single;
  const bool roundBottom = place == Place::Last || place == Place::Single;
  // Low rows get smaller corners: a height of 44 gives 6, a height of 10 gives 3.2.
  const double r = std::min(6.0, h * 0.32);
  // An edge inset by 0.5 puts the 1 wide outline wholly inside the box. An open end is pushed 2
  // beyond it, so the clip removes that edge and only the sides show: a middle row 44 high is
  // outlined from -2 to 46.
  const double y0 = roundTop ? 0.5 : -2;
  const double y1 = roundBottom ? h - 0.5 : h + 2;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  roundedRect(cr, 0.5, y0, w - 1, y1 - y0, roundTop ? r : 0, roundTop ? r : 0, roundBottom ? r : 0,
              roundBottom ? r : 0);
  // The gradient spans the box rather than the extended outline, so rows of equal height are
  // shaded alike wherever they stand.
  fillVertical(cr, tint.top, tint.bottom, 0, h);
  cairo_set_line_width(cr, 1);
  setColor(cr, tint.border);
  cairo_stroke(cr);
  if (!roundBottom) {
    // The outline's stroke has used up the path, so this line is stroked alone. It stops 1 short
    // of each side to leave the border's colour unbroken.
    cairo_move_to(cr, 1, h - 0.5);
    cairo_line_to(cr, w - 1, h - 0.5);
    setColor(cr, tint.separator);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The detail page's contact and share rows and the article's link button: a blue bar with a
// white label put on it by the page.
void blankButton(cairo_t* cr, double w, double h, bool pressed) {
  // The margins leave room for the shadow and outline: a 300 x 50 box holds a 288 x 42 bar at (6,
  // 4).
  const double x = w * 0.02, y = h * 0.08, bw = w - 2 * x, bh = h - 2 * y;
  const double r = bh * 0.22;
  cairo_save(cr);
  // The shadow is the bar's own shape moved down, by 1.25 for a height of 50. Filling it consumes
  // its path, so the bar below starts afresh.
  cairo_translate(cr, 0, h * 0.025);
  roundedRect(cr, x, y, bw, bh, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);
  roundedRect(cr, x, y, bw, bh, r);
  if (pressed) {
    // The top is darkened more than the bottom and the sheen is weaker, which flattens the bar so
    // that it looks pushed in.
    fillVertical(cr, shade(palette::kBarTop, 0.58), shade(palette::kBarBottom, 0.72), y, y + bh);
    gloss(cr, y, y + bh, 0.3);
  } else {
    fillVertical(cr, palette::kBarTop, palette::kBarBottom, y, y + bh);
    gloss(cr, y, y + bh);
  }
  // The outline comes last, on the path that both the fill and the sheen have kept, so neither
  // covers its inner half.
  cairo_set_line_width(cr, 1);
  setColor(cr, palette::kBarBorder);
  cairo_stroke(cr);
}

// The About page's news and feedback rows: a white row with a black label and a chevron.
void catsRow(cairo_t* cr, double w, double h, bool pressed) {
  cairo_rectangle(cr, 0, 0, w, h);
  if (pressed) {
    fillVertical(cr, hex(0xC4D4EA), hex(0x9FB6D8), 0, h);
  } else {
    fillVertical(cr, hex(0xFFFFFF), hex(0xECEEF2), 0, h);
  }
  // The kept rectangle is dropped here, or its sides would be stroked with the top line.
  cairo_new_path(cr);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, 0, 0.5);
  cairo_line_to(cr, w, 0.5);
  setColor(cr, pressed ? hex(0x8FA6C8) : hex(0xD3D7DD));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, h - 0.5);
  cairo_line_to(cr, w, h - 0.5);
  setColor(cr, pressed ? hex(0x7890B4) : hex(0xB5BBC4));
  cairo_stroke(cr);
  // Placed and sized by height alone, the chevron keeps its distance from the right edge at any
  // width: for h = 40 its centre is 16.8 in.
  drawChevron(cr, w - h * 0.42, h / 2, h * 0.36, true, h * 0.065,
              pressed ? hex(0x3E4D66) : hex(0x8A909A));
}

// Shown over the empty Favourites list: a little title bar with its star lit up, the place the
// text beneath tells the user to tap.
void favouritesHint(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  // All numbers below are in a 320 x 50 layout. The axes scale separately, so a box of other
  // proportions stretches the picture.
  cairo_scale(cr, w / 320, h / 50);
  roundedRect(cr, 60.5, 5.5, 199, 37, 6);
  fillVertical(cr, hex(0xFFFFFF), hex(0xEEF1F5), 5, 43);
  insidePath(cr, [&] {
    // The strip is clipped to the bar, so its lower corners follow the rounded outline, which is
    // then back in place for the stroke.
    cairo_rectangle(cr, 60, 38, 200, 5);
    setColor(cr, palette::kBlue);
    cairo_fill(cr);
  });
  cairo_set_line_width(cr, 1);
  setColor(cr, hex(0xAEB6C2));
  cairo_stroke(cr);
  // A back button and a title, in miniature.
  cairo_new_path(cr);
  cairo_move_to(cr, 72, 13);
  cairo_line_to(cr, 88, 13);
  cairo_line_to(cr, 88, 30);
  cairo_line_to(cr, 72, 30);
  // The left point lies halfway between the top at 13 and the bottom at 30, which makes the button
  // an arrow shape.
  cairo_line_to(cr, 67, 21.5);
  cairo_close_path(cr);
  fillVertical(cr, palette::kBarTop, palette::kBarBottom, 13, 30);
  cairo_new_path(cr);
  roundedRect(cr, 122, 18.5, 66, 7, 3.5);
  setColor(cr, hex(0xC3C9D2));
  cairo_fill(cr);
  // The star with a glow and rays.
  cairo_pattern_t* glow = cairo_pattern_create_radial(233, 21.5, 0, 233, 21.5, 20);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.35, 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.35, 0);
  cairo_set_source(cr, glow);
  // The circle has the gradient's radius, so the glow has faded to nothing at its rim.
  cairo_arc(cr, 233, 21.5, 20, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  starPath(cr, 233, 21.5, 11);
  // The gradient reaches a little past the star, whose points lie between about 11.4 and 31.3.
  fillVertical(cr, hex(0xFFE27A), hex(0xEE9E00), 10, 33);
  cairo_set_line_width(cr, 0.8);
  setColor(cr, hex(0xB37400));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void arrowMark(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, 0, s * 0.04);
  // The pale copy goes first and slightly lower, so that only a light lower edge shows beneath the
  // grey chevron.
  drawChevron(cr, w / 2, h / 2, s * 0.6, true, s * 0.14, Rgb{1, 1, 1, 0.9});
  cairo_restore(cr);
  drawChevron(cr, w / 2, h / 2, s * 0.6, true, s * 0.14, hex(0x8E9199));
}

void tickMark(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, 0, s * 0.05);
  // The square box is centred in the w x h area, so the tick keeps its shape when the sides
  // differ.
  drawTick(cr, (w - s) / 2, (h - s) / 2, s, s * 0.17, Rgb{0, 0, 0, 0.22});
  cairo_restore(cr);
  drawTick(cr, (w - s) / 2, (h - s) / 2, s, s * 0.17, palette::kBlue);
}

void filledStar(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h), r = s * 0.46;
  starPath(cr, w / 2, h / 2, r);
  // The inner centre is higher than the outer one, which moves the brightest spot up: in a 20 x 20
  // box it is at y = 8 instead of 10.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.4, 0, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.93, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.94, 0.62, 0.0);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  gloss(cr, h / 2 - r, h / 2 + r, 0.6);
  // The default mitred joins would lengthen the star's sharp points.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.04);
  setColor(cr, hex(0xA86E00));
  cairo_stroke(cr);
}

void emptyStar(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // The radius is a little smaller than the filled star's, to make up in part for the thicker
  // outline.
  starPath(cr, w / 2, h / 2, s * 0.44);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.055);
  setColor(cr, hex(0x8E9199));
  cairo_stroke(cr);
}

// Clears any pending path first, so each disc is filled on its own.
void disc(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

void deleteButton(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
  // Discs are stacked from largest to smallest: shadow, white rim, red face. In a 50 x 50 box the
  // face has radius 18, the rim 20.52, and the shadow reaches 23.04 below the centre, still inside
  // the box.
  disc(cr, cx, cy + r * 0.08, r * 1.2);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  disc(cr, cx, cy, r * 1.14);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  disc(cr, cx, cy, r);
  fillVertical(cr, hex(0xF57872), hex(0xC01E19), cy - r, cy + r);
  gloss(cr, cy - r, cy + r, 0.7);
  // The sheen leaves the red disc as the current path; without this the white fill for the bar
  // would cover it.
  cairo_new_path(cr);
  roundedRect(cr, cx - r * 0.56, cy - r * 0.15, r * 1.12, r * 0.3, r * 0.08);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void redCircle(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.4;
  disc(cr, cx, cy, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy - r * 0.3, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.45, 0.4);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.08, 0.06);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, r * 0.14);
  setColor(cr, hex(0x8E120E));
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.45);
  // Squashing the height turns the disc into an ellipse: for r = 10 it is 5.5 to each side and
  // about 3 up and down.
  cairo_scale(cr, 1, 0.55);
  disc(cr, 0, 0, r * 0.55);
  // The path is not part of the saved state, so the ellipse survives the restore and is filled
  // below.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
}

}  // namespace

void addRows(DrawingTable& t) {
  const struct {
    const char* stem;
    Place place;
    const RowTint* tint;
  } rows[] = {
      {"locRects1", Place::First, &kWhiteRow},      {"locRects2", Place::Middle, &kWhiteRow},
      {"locRects3", Place::Last, &kWhiteRow},       {"locRects4", Place::Single, &kWhiteRow},
      {"locRects1Cat2", Place::First, &kHeaderRow}, {"locRects2Cat2", Place::Middle, &kHeaderRow},
  };
  for (const auto& row : rows) {
    // The place and tint pointer are copied because the local rows array is gone when the drawing
    // runs. The tints themselves are at namespace scope, so the pointers stay valid.
    t[row.stem] = [place = row.place, tint = row.tint](cairo_t* cr, double w, double h) {
      groupedRow(cr, w, h, place, *tint);
    };
  }
  // The normal and "-hit" stems share one painter and differ only in the pressed flag. Assigning
  // by stem means a repeated stem would replace the earlier drawing.
  t["velmoraBlank"] = [](cairo_t* cr, double w, double h) { blankButton(cr, w, h, false); };
  t["velmoraBlank-hit"] = [](cairo_t* cr, double w, double h) { blankButton(cr, w, h, true); };
  t["velmoraCats"] = [](cairo_t* cr, double w, double h) { catsRow(cr, w, h, false); };
  t["velmoraCats-hit"] = [](cairo_t* cr, double w, double h) { catsRow(cr, w, h, true); };
  t["velmoraFavs"] = favouritesHint;
  t["arrow"] = arrowMark;
  t["tick"] = tickMark;
  t["star"] = filledStar;
  t["star2"] = emptyStar;
  t["deleteBtn"] = deleteButton;
  t["redCircle"] = redCircle;
}

}  // namespace brevio::assets
