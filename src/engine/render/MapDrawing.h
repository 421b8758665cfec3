#pragma once
// The platform's map view as drawn, by every backend alike: land and sea from the GSHHG data set
// (or a grid of latitudes and longitudes without it), the markers as pins, and the callout of a
// chosen marker. Content
// points throughout; the caller clips to the view.

#include <cairo.h>

#include <optional>

#include "engine/geo/MapProjection.h"
#include "engine/geo/ShoreAtlas.h"
#include "engine/native/Native.h"

namespace engine {

// The map's sea (and lakes) and land.
inline constexpr double kMapSea[3] = {0.66, 0.80, 0.91};
inline constexpr double kMapLand[3] = {0.95, 0.93, 0.87};

// Fills the view and draws the lines of latitude and longitude at a round step that gives a
// few lines across. `forCoast` gives the paper for a shoreline to be drawn on; otherwise the
// plain grey of a map without one.
void drawMapGrid(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                 bool forCoast);
// Every marker as a pin, in the order added, spread apart where they would cover one another.
void drawMapPins(cairo_t* cr, const NativeView& map);
// The bubble over the pin of the marker whose callout is open, with its title and subtitle,
// kept inside the view; nothing when none is open.
void drawMapCallout(cairo_t* cr, const NativeView& map);
// Sea over the whole view, then land, lakes, rivers and national borders from `atlas` at the
// detail the shown span needs; false (nothing drawn) when the atlas has no shore data.
bool drawMapLand(cairo_t* cr, const NativeView& map, const MapProjection& projection,
                 ShoreAtlas& atlas);
// The whole map view: land and sea (or, without data, the plain grid), the pins, the open
// callout and a caption naming the data. Headless screenshots and the window both draw this.
void drawMap(cairo_t* cr, const NativeView& map, ShoreAtlas& atlas);
// A line of small text along the bottom of the view (what the map shows, or why it is plain).
void drawMapCaption(cairo_t* cr, const NativeView& map, const std::string& text);

}  // namespace engine
