#pragma once
// Painting the whole screen, or only `area` of it, onto an image surface as the window and the
// headless screenshots do: the render and window tests compare such paints.

#include <cairo.h>

#include "engine/native/Native.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"

namespace testsupport {

// Paints `painter`'s screen and `native`'s layer onto `surface` (the headless clock in the status
// bar), only within `area` when given; the pixels are then readable.
inline void paintScreenInto(cairo_surface_t* surface, engine::Painter& painter,
                            const engine::Native& native, const cairo_region_t* area = nullptr,
                            engine::Ms now = engine::Ms{0}) {
  cairo_t* cr = cairo_create(surface);
  engine::paintScreen(cr, painter, native, now, engine::kHeadlessClock, -1, {}, area);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace testsupport
