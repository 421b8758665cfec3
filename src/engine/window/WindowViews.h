#pragma once
// How the window shows native views, having no browser engine of its own. A web view is a page
// with its address, its notes and a line saying that a click opens it; the click hands the
// address to the desktop's browser. A map view is drawn as headless screenshots draw it (the
// engine's drawMap: land and sea from the GSHHG data set, or a plain grid without it), and it
// takes its clicks, drags and wheel through the engine's input like any other backend's.

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/geo/ShoreAtlas.h"
#include "engine/native/Native.h"

namespace engine {

class WindowViews {
 public:
  explicit WindowViews(std::filesystem::path dataFolder = kGshhgDataFolder,
                       std::ostream* warnings = nullptr);  // nullptr: std::cerr

  // Draws `view` inside its bounds (the caller clips and applies its alpha).
  void draw(cairo_t* cr, const NativeView& view);

  // A click released at (x, y) over a web view: the address to open.
  struct Click {
    std::optional<std::string> openUrl;
  };
  Click click(const NativeView& view, double x, double y);

 private:
  void drawWeb(cairo_t* cr, const NativeView& view);
  ShoreAtlas atlas_;
};

}  // namespace engine
