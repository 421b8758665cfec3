#pragma once
// Copies part of a frame along by a whole-pixel step inside the frame's own memory: where a frame
// is the one before moved (FrameSurvey::shiftedSince), those pixels cost a copy instead of a
// paint. Cost: one memmove per row of each rectangle of the area.
//
//   shiftPixels(pixels, pitch, width, height, area, dx, dy);
//   // each pixel (x, y) of `area` now holds what (x - dx, y - dy) held

#include <cairo.h>

namespace engine {

// `pixels`: `height` rows of `width` 4-byte pixels, `pitch` bytes apart. Only the part of `area`
// whose pixels and sources both lie in the frame is copied. Sources are read before anything
// overwrites them, however the area's rectangles and their sources overlap, for a step across or
// down; a step both ways copies nothing.
void shiftPixels(unsigned char* pixels, int pitch, int width, int height,
                 const cairo_region_t* area, int dx, int dy);

}  // namespace engine
