#pragma once
// The launch images are decoded at every start before the first frame. Cairo's PNG writer lets
// libpng pick a filter for each row, which for these gradients is mostly Paeth: undoing it costs
// more than the inflating. Rows without a filter, deflated at the highest level, make a file no
// larger that decodes in less than half the time, pixel for pixel the same picture.

#include <cairo.h>

#include <filesystem>

namespace brevio::assets {

// Writes an opaque ARGB32 or RGB24 surface as an 8-bit RGB PNG with unfiltered rows, replacing
// `file` in one step. false, with nothing written, for a surface with a pixel that is not wholly
// opaque (a screen-sized picture never has one) or when the file cannot be written.
[[nodiscard]] bool writeUnfilteredPng(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace brevio::assets
