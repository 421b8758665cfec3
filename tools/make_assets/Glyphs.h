#pragma once
// Vector glyphs drawn on buttons, tabs and rows. Functions ending in Path only add a path (the
// caller fills or strokes it, so it can use a gradient); the others draw with a given colour.

#include <cairo.h>

#include "Canvas.h"

namespace brevio::assets {

// A five-pointed star, point up.
void starPath(cairo_t* cr, double cx, double cy, double outerRadius);
// A cog with eight teeth and a hole; fill with CAIRO_FILL_RULE_EVEN_ODD.
void gearPath(cairo_t* cr, double cx, double cy, double radius);
// A disc with an "i" cut out; even-odd.
void infoPath(cairo_t* cr, double cx, double cy, double radius);
// A disc with a plus cut out; even-odd.
void plusDiscPath(cairo_t* cr, double cx, double cy, double radius);
// Four rounded squares in a square of side `size`.
void gridPath(cairo_t* cr, double cx, double cy, double size);
// Three bulleted lines in a w x h box.
void listPath(cairo_t* cr, double cx, double cy, double w, double h);
// A wall calendar page with binder rings and day cells; even-odd.
void calendarPath(cairo_t* cr, double cx, double cy, double w, double h);
// A map pin, its point at the bottom of an h-high box; even-odd.
void pinPath(cairo_t* cr, double cx, double cy, double h);
// A triangle pointing left or right, inside a size x size box.
void trianglePath(cairo_t* cr, double cx, double cy, double size, bool right);

// A chevron ("<" or ">") stroked with round ends.
void drawChevron(cairo_t* cr, double cx, double cy, double size, bool right, double width,
                 Rgb color);
// A left-pointing arrow with a shaft.
void drawBackArrow(cairo_t* cr, double cx, double cy, double length, double width, Rgb color);
// A tick mark inside an s x s box at (x, y).
void drawTick(cairo_t* cr, double x, double y, double s, double width, Rgb color);
// Two arrows chasing each other round a circle: the reload sign.
void drawCircularArrows(cairo_t* cr, double cx, double cy, double radius, double width, Rgb color);

}  // namespace brevio::assets
