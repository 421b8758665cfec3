#pragma once
// How the window shows native views, having no browser engine and no map service of its own.
// A web view is a page with its address, its notes and a line saying that a click opens it;
// the click hands the address to the desktop's browser. A map view is the shoreline of the
// region it shows, from the GSHHG files Debian packages (gmt-gshhg-low), with its markers as
// pins; a click on a pin shows its title and subtitle, a click elsewhere hides them. Without the
// data set the map is a plain grid with the pins, and the window says so once on stderr.

#include <cairo.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/geo/Coastline.h"
#include "engine/native/Native.h"

namespace engine {

class WindowViews {
 public:
  explicit WindowViews(std::filesystem::path coastFolder = kGshhgFolder,
                       std::ostream* warnings = nullptr);  // nullptr: std::cerr

  // Draws `view` inside its bounds (the caller clips and applies its alpha).
  void draw(cairo_t* cr, const NativeView& view);

  // A click released at (x, y) over `view`: for a web view the address to open; for a map, the
  // pin under the click becomes the chosen one (or none).
  struct Click {
    std::optional<std::string> openUrl;
    bool redraw = false;
  };
  Click click(const NativeView& view, double x, double y);

  // The marker whose callout a map shows, if any.
  [[nodiscard]] std::optional<std::size_t> chosenMarker(NativeViewId map) const;
  // Whether the shoreline could be read (false after a failed attempt).
  [[nodiscard]] bool haveCoastline() const { return !warned_; }

 private:
  void drawWeb(cairo_t* cr, const NativeView& view);
  void drawMap(cairo_t* cr, const NativeView& view);
  const Coastline* coastline(CoastResolution resolution);
  const std::vector<CoastLine>& linesFor(const GeoBox& box, CoastResolution resolution,
                                         const Coastline& coast);

  std::filesystem::path coastFolder_;
  std::ostream* warnings_;
  std::map<CoastResolution, std::optional<Coastline>> coasts_;
  bool warned_ = false;
  std::map<NativeViewId, std::size_t> chosen_;
  // The last lookup, reused while a map slides or repaints over the same region.
  struct Cached {
    GeoBox box;
    CoastResolution resolution = CoastResolution::Crude;
    std::vector<CoastLine> lines;
    bool valid = false;
  } cache_;
};

}  // namespace engine
