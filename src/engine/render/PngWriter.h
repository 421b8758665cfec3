#pragma once
// Writes a Cairo image surface as PNG with libpng at its fastest compression. Screenshots are
// written often (every script step that asks for one, every --screenshot run), and Cairo's own
// writer always uses zlib's default level, which costs several times more for a larger file of
// a size that does not matter here.

#include <cairo.h>

#include <filesystem>

namespace engine {

// An RGB24 or ARGB32 surface; false when the file cannot be written.
bool writePngFast(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace engine
