// A map view under the user's hand, through the engine's input as the script driver and the
// window deliver it: a drag pans the map with the finger, the wheel zooms about the pointer
// within the limits, pins that would cover one another are spread so each one opens its own
// callout, and a tap elsewhere closes it. Nothing of it reaches the app's tree beneath.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/automation/Tester.h"
#include "engine/geo/MapProjection.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

using testsupport::TestEngine;

class MapTouch : public ::testing::Test {
 protected:
  MapTouch() {
    auto below = e->display().newRect(nullptr, 320, 480, Color{0, 0, 0, 1});
    below->setAnchorX(0);
    below->setAnchorY(0);
    below->addTouchListener([this](const TouchEvent&) {
      ++appTouches;
      return true;
    });
    below->addWheelListener([this](const WheelEvent&) {
      ++appTouches;
      return true;
    });
    map = e->native().createMapView(area);
    e->native().setMapRegion(map, opening);
  }
  [[nodiscard]] const NativeView& view() { return *e->native().view(map); }
  [[nodiscard]] ScreenPoint onScreen(const GeoPoint& g) {
    return MapProjection(view().region, area).toScreen(g);
  }

  TestEngine e;
  Tester tester{*e};
  const Bounds area{0, 64, 320, 422};
  const MapRegion opening{{53.47, -2.62}, 0.85, 0.85};
  NativeViewId map = 0;
  int appTouches = 0;
};

TEST_F(MapTouch, ADragPansTheMapWithTheFingerAndTheAppHearsNothing) {
  const GeoPoint manchester{53.4794, -2.2453};
  const ScreenPoint before = onScreen(manchester);
  tester.drag(200, 300, 120, 200, Ms{400});
  const ScreenPoint after = onScreen(manchester);
  // The place under the finger moved with it, the slop of the tap included.
  EXPECT_NEAR(after.x - before.x, -80, 0.5);
  EXPECT_NEAR(after.y - before.y, -100, 0.5);
  EXPECT_NEAR(MapProjection(view().region, area).pointsPerLongitudeDegree(),
              MapProjection(opening, area).pointsPerLongitudeDegree(), 1e-6)
      << "a drag does not zoom";
  EXPECT_EQ(appTouches, 0);
  // Above the map the app has its touches as before.
  tester.tapAt(160, 30);
  EXPECT_EQ(appTouches, 2);
}

TEST_F(MapTouch, TheWheelZoomsAboutThePointerWithinTheLimits) {
  const ScreenPoint pointer{100, 150};
  const GeoPoint under = MapProjection(opening, area).toGeo(pointer.x, pointer.y);
  ASSERT_TRUE(tester.wheel(pointer.x, pointer.y, 120));
  EXPECT_LT(view().region.latitudeSpan, opening.latitudeSpan * 0.6) << "zoomed in";
  const ScreenPoint stays = onScreen(under);
  EXPECT_NEAR(stays.x, pointer.x, 0.01);
  EXPECT_NEAR(stays.y, pointer.y, 0.01);
  // However far it turns: a few streets at the nearest, the whole country at the widest.
  for (int i = 0; i < 40; ++i) tester.wheel(pointer.x, pointer.y, 200);
  EXPECT_NEAR(view().region.latitudeSpan, kMapNarrowestSpan, kMapNarrowestSpan * 0.01);
  for (int i = 0; i < 80; ++i) tester.wheel(pointer.x, pointer.y, -200);
  EXPECT_NEAR(view().region.latitudeSpan, kMapWidestSpan, kMapWidestSpan * 0.01);
  // + and - zoom about the pointer too, or about the middle when it is off the map.
  const auto scale = [&] { return MapProjection(view().region, area).pointsPerLongitudeDegree(); };
  const double wide = scale();
  EXPECT_TRUE(e->native().zoomMap(160, 30, 2));
  EXPECT_NEAR(scale(), wide * 2, wide * 1e-4) << "twice the points a degree";
  EXPECT_EQ(appTouches, 0);
}

TEST_F(MapTouch, PinsOnOnePlaceSpreadAndEachOpensItsCalloutUntilATapElsewhere) {
  Native& n = e->native();
  // Two notices at one postcode and a third a street away: at this span all on one spot.
  n.addMapMarker(map, {53.4773, -2.2309, "First", "one"});
  n.addMapMarker(map, {53.4773, -2.2309, "Second", "two"});
  n.addMapMarker(map, {53.4790, -2.2330, "Third", "three"});
  const std::vector<PinSpot> pins = mapPins(view());
  ASSERT_EQ(pins.size(), 3u);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    for (std::size_t j = i + 1; j < pins.size(); ++j) {
      EXPECT_GE(std::hypot(pins[i].head.x - pins[j].head.x, pins[i].head.y - pins[j].head.y),
                kPinSpacing - 1e-9)
          << i << " and " << j << " stay apart";
    }
  }
  // Each needle still stands on its own place.
  EXPECT_NEAR(pins[2].place.x, onScreen({53.4790, -2.2330}).x, 1e-9);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    tester.tapAt(pins[i].head.x, pins[i].head.y);
    EXPECT_EQ(view().callout, i);
  }
  tester.tapAt(20, 400);
  EXPECT_FALSE(view().callout);
  EXPECT_EQ(appTouches, 0);
  // A drag that ends on a pin pans and opens nothing.
  tester.drag(pins[0].head.x + 60, pins[0].head.y, pins[0].head.x, pins[0].head.y, Ms{200});
  EXPECT_FALSE(view().callout);
  // Zoomed in far enough, the third stands apart on its own and the pair stays spread.
  for (int i = 0; i < 6; ++i) tester.wheel(pins[0].place.x, pins[0].place.y, 200);
  const std::vector<PinSpot> near = mapPins(view());
  EXPECT_NEAR(near[2].head.x, near[2].place.x, 1e-9);
  EXPECT_NEAR(near[2].head.y, near[2].place.y - kPinHeight, 1e-9);
  EXPECT_GE(std::hypot(near[0].head.x - near[1].head.x, near[0].head.y - near[1].head.y),
            kPinSpacing - 1e-9);
}

// Notices across Greater Manchester at the opening span fall into several close groups; one
// group's fan must not land its heads on another's, and a fan of many keeps its heads a full
// spacing apart, so each head, tapped in its middle, opens its own callout.
TEST_F(MapTouch, FansOfNeighbouringGroupsKeepEveryHeadApart) {
  Native& n = e->native();
  const GeoPoint places[] = {
      {53.5776, -2.4289}, {53.4840, -2.2362}, {53.4773, -2.2309}, {53.4162, -2.2318},
      {53.4717, -2.2956}, {53.4129, -2.1636}, {53.4665, -2.2339}, {53.4840, -2.2362},
      {53.4827, -2.2504}, {53.4668, -2.2497},
  };
  for (const GeoPoint& p : places) n.addMapMarker(map, {p.latitude, p.longitude, "t", "s"});
  const std::vector<PinSpot> pins = mapPins(view());
  ASSERT_EQ(pins.size(), std::size(places));
  for (std::size_t i = 0; i < pins.size(); ++i) {
    for (std::size_t j = i + 1; j < pins.size(); ++j) {
      EXPECT_GE(std::hypot(pins[i].head.x - pins[j].head.x, pins[i].head.y - pins[j].head.y),
                kPinSpacing - 1e-9)
          << i << " and " << j << " stay apart";
    }
    EXPECT_NEAR(pins[i].place.x, onScreen(places[i]).x, 1e-9) << i << " stands on its place";
    EXPECT_NEAR(pins[i].place.y, onScreen(places[i]).y, 1e-9) << i << " stands on its place";
  }
  for (std::size_t i = 0; i < pins.size(); ++i) {
    tester.tapAt(pins[i].head.x, pins[i].head.y);
    EXPECT_EQ(view().callout, i);
  }
}

TEST_F(MapTouch, ARemovedMapTakesNoMoreTouches) {
  e->native().removeView(map);
  tester.tapAt(160, 200);
  EXPECT_FALSE(tester.wheel(160, 200, 40) && appTouches == 0);
  EXPECT_EQ(appTouches, 3);
}

}  // namespace
}  // namespace engine
