// The map view's projection: the region fits the view, the centre is in the middle, north is up
// and Mercator stretches latitudes away from the equator.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geo/MapProjection.h"

namespace engine {
namespace {

TEST(MapProjection, TheRegionFitsTheViewAroundItsCentre) {
  struct Case {
    MapRegion region;
    Bounds area;
  };
  const Case cases[] = {
      {{{53.4794, -2.2453}, 0.85, 0.85}, {0, 64, 320, 422}},  // a city on a phone's list area
      {{{54.5, -3.0}, 11, 12}, {10, 10, 330, 348}},           // a country on a tablet's panel
      {{{0, 179.5}, 4, 4}, {0, 0, 200, 100}},                 // across the antimeridian
      {{{-33.9, 18.4}, 2, 8}, {0, 0, 100, 400}},              // south of the equator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region.centre.longitude);
    const MapProjection p(c.region, c.area);
    const ScreenPoint mid = p.toScreen(c.region.centre);
    EXPECT_NEAR(mid.x, (c.area.xMin + c.area.xMax) / 2, 1e-6);
    EXPECT_NEAR(mid.y, (c.area.yMin + c.area.yMax) / 2, 1e-6);
    // Each corner of the region asked for is inside the view.
    const double la = c.region.latitudeSpan / 2, lo = c.region.longitudeSpan / 2;
    for (double dLat : {-la, la}) {
      for (double dLon : {-lo, lo}) {
        const ScreenPoint q =
            p.toScreen({c.region.centre.latitude + dLat, c.region.centre.longitude + dLon});
        EXPECT_GE(q.x, c.area.xMin - 1e-6);
        EXPECT_LE(q.x, c.area.xMax + 1e-6);
        EXPECT_GE(q.y, c.area.yMin - 1e-6);
        EXPECT_LE(q.y, c.area.yMax + 1e-6);
        // North is up and east is right.
        EXPECT_EQ(q.y<mid.y, dLat> 0);
        EXPECT_EQ(q.x > mid.x, dLon > 0);
      }
    }
    // And one of the two spans fills the view exactly.
    const ScreenPoint n = p.toScreen({c.region.centre.latitude + la, c.region.centre.longitude});
    const ScreenPoint s = p.toScreen({c.region.centre.latitude - la, c.region.centre.longitude});
    const ScreenPoint w = p.toScreen({c.region.centre.latitude, c.region.centre.longitude - lo});
    const ScreenPoint e = p.toScreen({c.region.centre.latitude, c.region.centre.longitude + lo});
    const bool fillsHeight =
        std::abs(2 * std::max(mid.y - n.y, s.y - mid.y) - c.area.height()) < 1e-6;
    const bool fillsWidth = std::abs((e.x - w.x) - c.area.width()) < 1e-6;
    EXPECT_TRUE(fillsHeight || fillsWidth);
    // toGeo undoes toScreen.
    const GeoPoint back = p.toGeo(n.x, n.y);
    EXPECT_NEAR(back.latitude, c.region.centre.latitude + la, 1e-9);
    // The shown box holds the region.
    const GeoBox shown = p.shownBox();
    EXPECT_LE(shown.south, c.region.centre.latitude - la + 1e-9);
    EXPECT_GE(shown.north, c.region.centre.latitude + la - 1e-9);
    EXPECT_LE(shown.west, c.region.centre.longitude - lo + 1e-9);
    EXPECT_GE(shown.east, c.region.centre.longitude + lo - 1e-9);
  }
}

TEST(MapProjection, MercatorStretchesLatitudesTowardsThePoles) {
  const MapProjection p({{50, 0}, 40, 40}, {0, 0, 400, 400});
  const double nearEquator = p.toScreen({31, 0}).y - p.toScreen({32, 0}).y;
  const double farNorth = p.toScreen({68, 0}).y - p.toScreen({69, 0}).y;
  EXPECT_GT(farNorth, nearEquator * 2);
  // Longitudes are evenly spaced everywhere.
  EXPECT_NEAR(p.toScreen({50, 10}).x - p.toScreen({50, 0}).x, 10 * p.pointsPerLongitudeDegree(),
              1e-9);
  // A place just over the antimeridian from a centre near it is drawn next to it, not a world away.
  const MapProjection dateLine({{0, 179}, 4, 4}, {0, 0, 100, 100});
  EXPECT_NEAR(dateLine.toScreen({0, -179}).x - dateLine.toScreen({0, 179}).x,
              2 * dateLine.pointsPerLongitudeDegree(), 1e-9);
}

}  // namespace
}  // namespace engine
