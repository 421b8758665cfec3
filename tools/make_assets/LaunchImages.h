#pragma once
// The launch images: the product's splash, shown full screen while the first feed loads.

#include <cairo.h>

namespace brevio::assets {

// Paints the splash on a w x h pixel context.
void drawLaunchImage(cairo_t* cr, int w, int h);

}  // namespace brevio::assets
