#pragma once
// Copies part of a frame along by a whole-pixel step inside the frame's own memory: where a frame
// is the one before moved (FrameSurvey::shiftedSince), those pixels cost a copy instead of a
// paint. Cost: one memmove per row of each rectangle of the area.
//
//   shiftPixels(pixels, pitch, width, height, area, dx, dy);
//   // each pixel (x, y) of `area` now holds what (x - dx, y - dy) held
//   for (r : stepOrder(area, dx, dy)) copy r from (r.x - dx, r.y - dy)   // elsewhere, the same

#include <cairo.h>

#include <vector>

namespace engine {

// Pixels of a frame copied along from the frame before: each pixel of `area` is the one
// (dx, dy) back.
struct PixelStep {
  const cairo_region_t* area = nullptr;
  int dx = 0, dy = 0;
};

// The rectangles of `area` within `width` x `height` whose sources lie there too, in an order
// in which copying them one by one (each copy minding its own overlap) reads every source before
// anything overwrites it, for a step across or down. Empty for a step both ways.
[[nodiscard]] std::vector<cairo_rectangle_int_t> stepOrder(const cairo_region_t* area, int dx,
                                                           int dy, int width, int height);

// `pixels`: `height` rows of `width` 4-byte pixels, `pitch` bytes apart. Only the part of `area`
// whose pixels and sources both lie in the frame is copied; a step both ways copies nothing.
void shiftPixels(unsigned char* pixels, int pitch, int width, int height,
                 const cairo_region_t* area, int dx, int dy);

}  // namespace engine
