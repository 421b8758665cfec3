#pragma once
// A large rectangle wholly inside a region: the part of an object that later opaque objects
// hide in one piece, so that the object need be drawn only around it.

#include <cairo.h>

namespace engine {

// A rectangle inside `region`, the largest that grows down through its bands taking the widest
// overlap at each; empty for an empty region.
[[nodiscard]] cairo_rectangle_int_t largestRectIn(const cairo_region_t* region);

}  // namespace engine
