#pragma once
// Small Cairo helpers for what is drawn outside the display tree (native views and dialogs):
// a text at a point in the app's fonts, and a rounded rectangle path.

#include <cairo.h>

#include <string>

#include "engine/display/Bounds.h"
#include "engine/display/Text.h"

namespace engine {

// Draws `text` with its top-left corner at (x, y), in `style` (its wrap width applies).
void drawTextAt(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);
// The size `text` takes in `style`.
void measureText(const std::string& text, const TextStyle& style, double* w, double* h);
// Adds a rounded rectangle to the current path.
void roundedRectPath(cairo_t* cr, const Bounds& b, double radius);

}  // namespace engine
