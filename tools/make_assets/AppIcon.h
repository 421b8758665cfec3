#pragma once
// The app's icon for desktop and phone launchers: the product's blue tile with its initial, drawn
// at each of the hicolor theme's sizes.

#include <cairo.h>

namespace brevio::assets {

// The sizes (square, in pixels) the icon is written at, icons/hicolor/NxN/apps/brevio.png.
inline constexpr int kAppIconSizes[] = {32, 48, 64, 128, 256, 512};

// Paints the icon on a size x size pixel context.
void drawAppIcon(cairo_t* cr, int size);

}  // namespace brevio::assets
