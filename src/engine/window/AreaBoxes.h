#pragma once
// A changed area gathered into a few boxes for the window to paint. The painter paints an area one
// rectangle at a time (through a clip of several, Cairo rounds antialiased edges its own way), and
// each costs a walk of the whole display tree, so the slivers a slide leaves around every moved
// edge are better painted within a few larger boxes: the extra pixels come out as they were.

#include <cairo.h>

#include <vector>

namespace engine {

// At most `most` boxes that together hold every pixel of `area`, each the extent of some of its
// rectangles, gathered so as to add few pixels that are not in it.
[[nodiscard]] std::vector<cairo_rectangle_int_t> areaBoxes(const cairo_region_t* area, int most);

// Boxes that together hold every pixel of `area`, each the extent of some of its rectangles,
// gathered by what painting costs: a box costs a walk of the tree, worth `walkPixels` pixels
// painted, so a rectangle (or a box) joins another when that adds fewer pixels than a walk, and
// stays apart otherwise. No more than `most` boxes: past that, walks are dearer than said.
[[nodiscard]] std::vector<cairo_rectangle_int_t> costedBoxes(const cairo_region_t* area,
                                                             long walkPixels, int most);

}  // namespace engine
