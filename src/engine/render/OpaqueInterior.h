#pragma once
// The parts of an image that are wholly opaque, as a few rectangles of its pixels. A pixel of
// alpha 255 drawn over anything is itself, so those parts can be copied onto the screen instead
// of blended, and they hide whatever was drawn under them.

#include <cairo.h>

#include <vector>

namespace engine {

// Up to three rectangles, one above another, of pixels whose alpha is all 255 in the image
// surface `s` (the whole image when its format has no alpha); empty when there are none worth
// the bother.
[[nodiscard]] std::vector<cairo_rectangle_int_t> opaqueInterior(cairo_surface_t* s);

}  // namespace engine
