#include "engine/geo/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Mercator is unbounded at the poles; map views stop at about 85 degrees.
constexpr double kMaxLatitude = 85.05112878;
constexpr double kDegree = M_PI / 180;

double mercatorY(double latitude) {
  const double phi = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * kDegree;
  return std::log(std::tan(M_PI / 4 + phi / 2));
}

double latitudeOf(double y) { return (2 * std::atan(std::exp(y)) - M_PI / 2) / kDegree; }

// `d` brought into [-180, 180).
double wrapDegrees(double d) {
  d = std::fmod(d + 180, 360);
  if (d < 0) d += 360;
  return d - 180;
}

}  // namespace

MapProjection::MapProjection(const MapRegion& region, const Bounds& area)
    : area_(area), centreLongitude_(region.centre.longitude) {
  const double lat = region.centre.latitude;
  const double halfLat = std::max(region.latitudeSpan, 1e-9) / 2;
  centreY_ = mercatorY(lat);
  // The centre sits in the middle of the view, and Mercator stretches the half towards the pole
  // more: the longer half decides.
  const double dy =
      2 * std::max(mercatorY(lat + halfLat) - centreY_, centreY_ - mercatorY(lat - halfLat));
  const double dx = std::max(region.longitudeSpan, 1e-9) * kDegree;
  const double w = std::max(area.width(), 1.0), h = std::max(area.height(), 1.0);
  scale_ = dy > 0 ? std::min(w / dx, h / dy) : w / dx;
}

ScreenPoint MapProjection::toScreen(const GeoPoint& p) const {
  const double cx = (area_.xMin + area_.xMax) / 2, cy = (area_.yMin + area_.yMax) / 2;
  const double dLon = wrapDegrees(p.longitude - centreLongitude_) * kDegree;
  return {cx + dLon * scale_, cy - (mercatorY(p.latitude) - centreY_) * scale_};
}

GeoPoint MapProjection::toGeo(double x, double y) const {
  const double cx = (area_.xMin + area_.xMax) / 2, cy = (area_.yMin + area_.yMax) / 2;
  return {latitudeOf(centreY_ - (y - cy) / scale_), centreLongitude_ + (x - cx) / scale_ / kDegree};
}

GeoBox MapProjection::shownBox() const {
  const GeoPoint nw = toGeo(area_.xMin, area_.yMin), se = toGeo(area_.xMax, area_.yMax);
  GeoBox b{se.latitude, nw.longitude, nw.latitude, se.longitude};
  if (b.east - b.west > 360) {
    b.west = centreLongitude_ - 180;
    b.east = centreLongitude_ + 180;
  }
  return b;
}

double MapProjection::pointsPerLongitudeDegree() const { return scale_ * kDegree; }

namespace {

// `region` with its spans scaled so that the view shows `pointsPerDegree` of longitude at its
// centre's latitude (the spans that give a scale change with the latitude in Mercator).
MapRegion withScale(MapRegion region, const Bounds& area, double pointsPerDegree) {
  for (int i = 0; i < 4; ++i) {
    const double k = MapProjection(region, area).pointsPerLongitudeDegree() / pointsPerDegree;
    region.latitudeSpan *= k;
    region.longitudeSpan *= k;
  }
  return region;
}

}  // namespace

MapRegion pannedRegion(const MapRegion& region, const Bounds& area, double dx, double dy) {
  const MapProjection p(region, area);
  const double cx = (area.xMin + area.xMax) / 2, cy = (area.yMin + area.yMax) / 2;
  MapRegion r = region;
  r.centre = p.toGeo(cx - dx, cy - dy);
  r.centre.latitude = std::clamp(r.centre.latitude, -80.0, 80.0);
  r.centre.longitude = wrapDegrees(r.centre.longitude);
  // Moving north or south must not zoom.
  return withScale(r, area, p.pointsPerLongitudeDegree());
}

MapRegion zoomedRegion(const MapRegion& region, const Bounds& area, double factor, double x,
                       double y) {
  if (!(factor > 0) || !std::isfinite(factor)) return region;
  const MapProjection before(region, area);
  const GeoPoint under = before.toGeo(x, y);
  const double span =
      std::clamp(region.latitudeSpan / factor, kMapNarrowestSpan, kMapWidestSpan);
  MapRegion r =
      withScale(region, area, before.pointsPerLongitudeDegree() * region.latitudeSpan / span);
  // The place under the pointer moves back under it.
  for (int i = 0; i < 3; ++i) {
    const ScreenPoint moved = MapProjection(r, area).toScreen(under);
    r = pannedRegion(r, area, x - moved.x, y - moved.y);
  }
  return r;
}

}  // namespace engine
