#pragma once
// Writes a Cairo image surface as PNG with libpng at its fastest compression. Screenshots are
// written often (every script step that asks for one, every --screenshot run), and Cairo's own
// writer always uses zlib's default level, which costs several times more for a larger file of
// a size that does not matter here.

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The PNG bytes of an RGB24 or ARGB32 surface; nullopt for another kind of surface.
[[nodiscard]] std::optional<std::string> encodePngFast(cairo_surface_t* surface);

// Encodes the surface and writes the file by Files::writeOutput (a regular file whole, through a
// temporary file beside it): false when it cannot be written, and then no file, empty or
// partial, is left behind (an older file of that name stays as it was); `why` gets the reason.
bool writePngFast(cairo_surface_t* surface, const std::filesystem::path& file,
                  std::string* why = nullptr);

}  // namespace engine
