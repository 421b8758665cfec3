#pragma once
// Where a map view puts places: the Mercator projection that map views use, centred on the
// region's centre and scaled so that the whole region fits the view's rectangle (the other
// direction shows more than asked, as a map view fitting a region to its shape does).

#include "engine/display/Bounds.h"
#include "engine/geo/GeoPoint.h"

namespace engine {

struct ScreenPoint {
  double x = 0, y = 0;
};

class MapProjection {
 public:
  MapProjection(const MapRegion& region, const Bounds& area);

  // The point of `p` in the area's coordinates (content points); the longitude is taken on the
  // side of the centre nearer to it, so a region across the antimeridian works.
  [[nodiscard]] ScreenPoint toScreen(const GeoPoint& p) const;
  // The place under (x, y).
  [[nodiscard]] GeoPoint toGeo(double x, double y) const;
  // Everything the area shows, which contains the region asked for.
  [[nodiscard]] GeoBox shownBox() const;
  // Content points per degree of longitude (the same everywhere in Mercator).
  [[nodiscard]] double pointsPerLongitudeDegree() const;

 private:
  Bounds area_;
  double centreLongitude_ = 0;
  double centreY_ = 0;  // Mercator y of the centre
  double scale_ = 1;    // content points per radian of longitude
};

// How far a user may zoom a map: out to the whole of the British Isles, in to a few streets.
inline constexpr double kMapWidestSpan = 14;       // degrees of latitude
inline constexpr double kMapNarrowestSpan = 0.004;  // about 450 m

// The region after the map's content was dragged by (dx, dy) points over `area`.
[[nodiscard]] MapRegion pannedRegion(const MapRegion& region, const Bounds& area, double dx,
                                     double dy);
// The region after zooming in by `factor` (below 1 zooms out) about the point (x, y) of `area`,
// which keeps its place under the pointer; the spans stay within the limits above.
[[nodiscard]] MapRegion zoomedRegion(const MapRegion& region, const Bounds& area, double factor,
                                     double x, double y);

}  // namespace engine
