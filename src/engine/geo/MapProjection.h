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

}  // namespace engine
