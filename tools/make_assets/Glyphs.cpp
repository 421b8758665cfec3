/*
 * Builds glyph outlines from arcs and straight lines, sized as fractions of a radius or box so
 * that they scale freely. The path builders append closed subpaths to the current path, so shapes
 * combine into one fill, and nested ones become holes under the even-odd rule. The drawing
 * functions instead clear the path first and end with it empty, leaving their line width, cap and
 * colour set on the context.
 */
#include "Glyphs.h"

#include <cmath>
#include <numbers>

namespace brevio::assets {

namespace {
constexpr double kPi = std::numbers::pi;

// Needs at least one point, as the first is read unconditionally; closing the path draws the last
// edge.
void polygon(cairo_t* cr, const double (*pts)[2], int n) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void strokeRound(cairo_t* cr, double width, Rgb color) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, color);
  cairo_stroke(cr);
}
}  // namespace

void starPath(cairo_t* cr, double cx, double cy, double outerRadius) {
  const double inner = outerRadius * 0.42;
  // Points up, and nudged down so the star looks centred rather than top-heavy.
  cy += outerRadius * 0.08;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between the two radii. The first is at -90 degrees,
    // which is up because y grows downwards.
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outerRadius : inner;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double radius) {
  constexpr int kTeeth = 8;
  const double root = radius * 0.74;
  const double step = 2 * kPi / kTeeth;
  cairo_new_sub_path(cr);
  for (int i = 0; i < kTeeth; ++i) {
    const double a = i * step;
    // With a 45 degree step a tooth is 27 degrees wide at its root and narrows to 15.3 at the tip.
    const double angles[4] = {a - 0.30 * step, a - 0.17 * step, a + 0.17 * step, a + 0.30 * step};
    const double radii[4] = {root, radius, radius, root};
    for (int k = 0; k < 4; ++k) {
      const double x = cx + radii[k] * std::cos(angles[k]);
      const double y = cy + radii[k] * std::sin(angles[k]);
      if (i == 0 && k == 0) {
        cairo_move_to(cr, x, y);
      } else {
        cairo_line_to(cr, x, y);
      }
    }
    // The arc along the root ends at a + 0.70 steps, which is the next tooth's a - 0.30, so the
    // outline continues without a gap and the last arc meets the first point.
    cairo_arc(cr, cx, cy, root, a + 0.30 * step, a + 0.70 * step);
  }
  cairo_close_path(cr);
  // The hole turns the same way as the outline, so the default winding rule would fill it in.
  circle(cr, cx, cy, radius * 0.32);
}

void infoPath(cairo_t* cr, double cx, double cy, double radius) {
  circle(cr, cx, cy, radius);
  circle(cr, cx, cy - radius * 0.45, radius * 0.15);
  // The dot and stem must not overlap, or even-odd would fill the shared part again. For radius 10
  // the dot ends 3 above the centre and the stem starts 1.8 above it.
  roundedRect(cr, cx - radius * 0.13, cy - radius * 0.18, radius * 0.26, radius * 0.75,
              radius * 0.06);
}

void plusDiscPath(cairo_t* cr, double cx, double cy, double radius) {
  circle(cr, cx, cy, radius);
  // a is half an arm's thickness and b its reach: radius 50 gives arms 14 thick and 58 long from
  // end to end, well inside the disc.
  const double a = radius * 0.14, b = radius * 0.58;
  const double pts[12][2] = {{cx - a, cy - b}, {cx + a, cy - b}, {cx + a, cy - a},
                             {cx + b, cy - a}, {cx + b, cy + a}, {cx + a, cy + a},
                             {cx + a, cy + b}, {cx - a, cy + b}, {cx - a, cy + a},
                             {cx - b, cy + a}, {cx - b, cy - a}, {cx - a, cy - a}};
  polygon(cr, pts, 12);
}

void gridPath(cairo_t* cr, double cx, double cy, double size) {
  const double gap = size * 0.14;
  // Two cells and the gap fill the side exactly: 43 + 14 + 43 for a size of 100.
  const double cell = (size - gap) / 2;
  const double x0 = cx - size / 2, y0 = cy - size / 2;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      roundedRect(cr, x0 + col * (cell + gap), y0 + row * (cell + gap), cell, cell, cell * 0.22);
    }
  }
}

void listPath(cairo_t* cr, double cx, double cy, double w, double h) {
  const double bar = h * 0.22;
  const double x0 = cx - w / 2, y0 = cy - h / 2;
  for (int i = 0; i < 3; ++i) {
    // The spacing puts the last line flush with the bottom: for h = 100 the bars are 22 high and
    // start at 0, 39 and 78.
    const double y = y0 + i * (h - bar) / 2;
    roundedRect(cr, x0, y, bar, bar, bar * 0.25);
    // The line starts 1.6 bullet widths in, leaving a gap of 0.6, and is shortened to match so
    // that it ends at the box's right edge.
    roundedRect(cr, x0 + bar * 1.6, y, w - bar * 1.6, bar, bar * 0.25);
  }
}

void calendarPath(cairo_t* cr, double cx, double cy, double w, double h) {
  const double x0 = cx - w / 2, y0 = cy - h / 2;
  const double top = y0 + h * 0.12;
  const double pageH = h - h * 0.12;
  roundedRect(cr, x0, top, w, pageH, w * 0.1);
  // The body below the header band is cut out, and the day cells are filled again within it.
  const double inset = w * 0.09;
  // For a 100 x 100 box the page starts at 12, the body at 38.4, and a margin of 9 remains below
  // and beside it.
  const double bodyTop = top + pageH * 0.3;
  const double bodyX = x0 + inset, bodyW = w - 2 * inset, bodyH = top + pageH - inset - bodyTop;
  cairo_new_sub_path(cr);
  cairo_rectangle(cr, bodyX, bodyTop, bodyW, bodyH);
  const int cols = 4, rows = 3;
  const double gx = bodyW / cols, gy = bodyH / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      cairo_new_sub_path(cr);
      // The margins on both sides are equal (0.18 + 0.64 + 0.18 across, 0.2 + 0.6 + 0.2 down), so
      // each cell is centred in its slot. Lying inside page and body, it is the third layer, which
      // even-odd fills.
      cairo_rectangle(cr, bodyX + c * gx + gx * 0.18, bodyTop + r * gy + gy * 0.2, gx * 0.64,
                      gy * 0.6);
    }
  }
  // Binder rings straddling the top edge.
  for (double fx : {0.28, 0.72}) {
    // Under even-odd the part above the page is filled and the part over it is cut out. For h =
    // 100 the ring runs from 0 to 26 and the page starts at 12, so 12 to 26 shows as a notch in
    // the header band.
    roundedRect(cr, x0 + w * fx - w * 0.06, y0, w * 0.12, h * 0.26, w * 0.05);
  }
}

void pinPath(cairo_t* cr, double cx, double cy, double h) {
  const double top = cy - h / 2;
  const double r = h * 0.34;
  const double c = top + r;
  const double d = h - r;  // centre of the head to the point
  // This is the angle at the head's centre between the downward axis and the points where lines
  // from the tip touch the circle, so the sides run smoothly into the head. For h = 100, r is 34
  // and d is 66, giving about 59 degrees.
  const double spread = std::acos(r / d);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, top + h);
  // The arc goes the long way over the top, from about 149 to 391 degrees; the added full turn
  // keeps the end beyond the start.
  cairo_arc(cr, cx, c, r, kPi / 2 + spread, kPi / 2 - spread + 2 * kPi);
  cairo_close_path(cr);
  circle(cr, cx, c, r * 0.42);
}

void trianglePath(cairo_t* cr, double cx, double cy, double size, bool right) {
  // The sign mirrors the shape about cx, so both directions share one set of numbers.
  const double s = right ? 1 : -1;
  const double pts[3][2] = {{cx - s * size * 0.32, cy - size * 0.42},
                            {cx + s * size * 0.42, cy},
                            {cx - s * size * 0.32, cy + size * 0.42}};
  polygon(cr, pts, 3);
}

void drawChevron(cairo_t* cr, double cx, double cy, double size, bool right, double width,
                 Rgb color) {
  const double s = right ? 1 : -1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * size * 0.2, cy - size * 0.4);
  cairo_line_to(cr, cx + s * size * 0.2, cy);
  cairo_line_to(cr, cx - s * size * 0.2, cy + size * 0.4);
  strokeRound(cr, width, color);
}

void drawBackArrow(cairo_t* cr, double cx, double cy, double length, double width, Rgb color) {
  const double tip = cx - length / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx + length / 2, cy);
  cairo_line_to(cr, tip, cy);
  // The head is one line through the tip, so the tip gets a round join and the shaft ends beneath
  // it.
  cairo_move_to(cr, tip + length * 0.45, cy - length * 0.42);
  cairo_line_to(cr, tip, cy);
  cairo_line_to(cr, tip + length * 0.45, cy + length * 0.42);
  strokeRound(cr, width, color);
}

void drawTick(cairo_t* cr, double x, double y, double s, double width, Rgb color) {
  cairo_new_path(cr);
  cairo_move_to(cr, x + s * 0.12, y + s * 0.55);
  cairo_line_to(cr, x + s * 0.4, y + s * 0.82);
  cairo_line_to(cr, x + s * 0.9, y + s * 0.18);
  strokeRound(cr, width, color);
}

void drawCircularArrows(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color) {
  const double sweep = kPi * 0.68;
  // The arcs start half a turn apart and each sweeps 0.68 of a half turn, which leaves 57.6
  // degrees before the next one for the arrowhead.
  for (double start : {-kPi * 0.92, kPi * 0.08}) {
    const double end = start + sweep;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, start, end);
    cairo_set_line_width(cr, width);
    // A round cap would stick out past the arc's end, where the arrowhead begins.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, color);
    cairo_stroke(cr);
    // The head points along the direction of travel (clockwise on screen).
    const double ux = std::cos(end), uy = std::sin(end);
    // Turning the outward unit vector by a quarter gives the tangent in the direction of
    // increasing angle.
    const double tx = -uy, ty = ux;
    // The head's base straddles the line along the radius: a width of 10 gives a head 25 wide and
    // 19 long.
    const double half = width * 1.25, len = width * 1.9;
    const double bx = cx + radius * ux, by = cy + radius * uy;
    cairo_move_to(cr, bx + half * ux, by + half * uy);
    cairo_line_to(cr, bx + len * tx, by + len * ty);
    cairo_line_to(cr, bx - half * ux, by - half * uy);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace brevio::assets
