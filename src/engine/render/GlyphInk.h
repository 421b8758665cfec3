#pragma once
// The device pixels a text's glyphs can touch, as a few boxes a line: where a moved or changed
// text differs from what it was is its glyphs' ink, old and new, not its whole box. Each glyph's
// ink is the coverage Cairo gives it (GlyphBitmaps) at the whole pixel Cairo rounds its origin to,
// a pixel wider all round for rounding that falls the other way. A line's boxes are gathered into
// one band across its short letters and a few boxes above and below it for its tall letters and
// descenders, so that a screen of texts stays a region of few rectangles.

#include <cairo.h>

#include <vector>

#include "engine/display/Transform.h"
#include "engine/render/GlyphBitmaps.h"
#include "engine/render/GlyphRuns.h"

namespace engine {

// Appends to `out` boxes that hold every pixel drawing `runs` can touch, the layout's origin at
// (x, y) in coordinates that `toDevice` maps to device pixels. False, with nothing appended, when
// that cannot be told: a mirrored or flattened scale, a glyph Cairo's coverage could not be taken
// of, or a layout drawn by more than its glyphs.
// `nearHalfway`, when given, is set when some glyph's origin lies within a hair of halfway
// between two pixels (kNearHalfway), where the rounding of its place depends on the last bits of
// the arithmetic that reached it: moved by whole pixels, such a glyph may land a pixel off.
bool glyphInkBoxes(const GlyphRuns& runs, GlyphBitmaps& bitmaps, const Transform& toDevice,
                   double x, double y, std::vector<cairo_rectangle_int_t>& out,
                   bool* nearHalfway = nullptr);

// How close to halfway between pixels a glyph's origin counts as near it: far more than the
// error the arithmetic of a place leaves, far less than any step of a layout.
inline constexpr double kNearHalfway = 1e-6;

}  // namespace engine
