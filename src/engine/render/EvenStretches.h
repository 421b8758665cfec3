#pragma once
// The stretches of an image that look the same when moved along themselves: columns over which
// every row is one colour (a gradient from top to bottom, a plain band), and rows over which
// every column is. An image that only slides sideways leaves the first where its old and new
// places overlap as they were, and one that slides up or down the second, so those pixels need
// no repaint.

#include <cairo.h>

namespace engine {

// [from, to) of columns or of rows; empty when from >= to.
struct Stretch {
  int from = 0, to = 0;
  [[nodiscard]] bool empty() const { return to <= from; }
};

// The longest run of columns of `s` over which each row is one colour.
[[nodiscard]] Stretch evenColumns(cairo_surface_t* s);
// The longest run of rows of `s` over which each column is one colour.
[[nodiscard]] Stretch evenRows(cairo_surface_t* s);

}  // namespace engine
