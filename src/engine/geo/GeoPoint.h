#pragma once
// Places on the Earth in degrees (WGS 84, as map services and geocoders give them), and the
// region a map shows: its centre and how many degrees of latitude and longitude it spans.

namespace engine {

struct GeoPoint {
  double latitude = 0;   // -90 (south) to 90 (north)
  double longitude = 0;  // -180 (west) to 180 (east)
};

struct MapRegion {
  GeoPoint centre;
  double latitudeSpan = 180;
  double longitudeSpan = 360;
};

// A box of latitudes and longitudes. `west` may be greater than 180 or less than -180, so a box
// can straddle the antimeridian; `east - west` is at most 360.
struct GeoBox {
  double south = -90, west = -180, north = 90, east = 180;
  [[nodiscard]] bool contains(const GeoPoint& p) const {
    return p.latitude >= south && p.latitude <= north && p.longitude >= west && p.longitude <= east;
  }
};

}  // namespace engine
