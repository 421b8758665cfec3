#pragma once
// The parts of a drawn map view that every backend shares: the background with a grid of
// latitudes and longitudes, the markers as pins, and the callout of a chosen marker. Content
// points throughout; the caller clips to the view.

#include <cairo.h>

#include <optional>

#include "engine/geo/MapProjection.h"
#include "engine/native/Native.h"

namespace engine {

// Fills the view and draws the lines of latitude and longitude at a round step that gives a
// few lines across. `overSea` fills it as sea, for a coastline to be drawn on; otherwise as
// plain ground.
void drawMapGrid(cairo_t* cr, const NativeView& map, const MapProjection& projection, bool overSea);
// Every marker as a pin standing on its place, in the order added.
void drawMapPins(cairo_t* cr, const NativeView& map, const MapProjection& projection);
// The index of the marker whose pin is under (x, y), the topmost first; nullopt for none.
[[nodiscard]] std::optional<std::size_t> mapPinAt(const NativeView& map,
                                                  const MapProjection& projection, double x,
                                                  double y);
// The bubble over the pin of marker `index` with its title and subtitle, kept inside the view.
void drawMapCallout(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                    std::size_t index);
// A line of small text along the bottom of the view (what the map shows, or why it is plain).
void drawMapCaption(cairo_t* cr, const NativeView& map, const std::string& text);

}  // namespace engine
