// Shorelines read from the GSHHG files that scripts/setup installs (gmt-gshhg-low): a missing
// file is a failure here, not a skip.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <variant>

#include "engine/geo/Coastline.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const Coastline& installed(CoastResolution r) {
  static std::optional<Coastline> files[3];
  auto& slot = files[static_cast<int>(r)];
  if (!slot) {
    auto opened = Coastline::open(gshhgFile(kGshhgFolder, r));
    if (auto* why = std::get_if<std::string>(&opened)) {
      ADD_FAILURE() << *why << " (scripts/setup installs gmt-gshhg-low)";
      std::abort();
    }
    slot.emplace(std::move(std::get<Coastline>(opened)));
  }
  return *slot;
}

// The nearest shoreline point to `p`, in degrees.
double nearest(const std::vector<CoastLine>& lines, GeoPoint p) {
  double best = std::numeric_limits<double>::infinity();
  for (const auto& l : lines) {
    for (const auto& q : l.points) {
      best = std::min(best, std::hypot(q.latitude - p.latitude, q.longitude - p.longitude));
    }
  }
  return best;
}

TEST(Coastline, GreatBritainLiesInItsBoxWithItsCapesOnTheLine) {
  const GeoBox britain{49.8, -8.5, 59.5, 2.0};
  for (CoastResolution r : {CoastResolution::Low, CoastResolution::Intermediate}) {
    SCOPED_TRACE(static_cast<int>(r));
    const auto lines = installed(r).linesIn(britain);
    ASSERT_FALSE(lines.empty());
    std::size_t points = 0;
    for (const auto& l : lines) {
      ASSERT_GE(l.points.size(), 2u);
      for (const auto& p : l.points) {
        ASSERT_TRUE(britain.contains(p)) << p.latitude << ", " << p.longitude;
        ++points;
      }
    }
    EXPECT_GT(points, 300u);
    // Land's End, Dover, Duncansby Head and St David's Head are on the shoreline; Birmingham
    // and the middle of the North Sea are far from it.
    EXPECT_LT(nearest(lines, {50.066, -5.715}), 0.1);
    EXPECT_LT(nearest(lines, {51.127, 1.313}), 0.1);
    EXPECT_LT(nearest(lines, {58.644, -3.025}), 0.1);
    EXPECT_LT(nearest(lines, {51.905, -5.310}), 0.1);
    EXPECT_GT(nearest(lines, {52.486, -1.890}), 0.5);
    EXPECT_GT(nearest(lines, {56.0, 2.0}), 0.5);
  }
}

TEST(Coastline, LinesAreCutAtTheBoxEdgeAndLongitudesFollowTheBox) {
  const Coastline& c = installed(CoastResolution::Low);
  // Across the prime meridian in the box's own frame: the same shore as a box given from 350.
  // (Rounding may split a line differently where it runs along the box's edge, so the shores
  // are compared by their length.)
  const auto west = c.linesIn({49.8, -8.5, 59.5, 2.0});
  const auto shifted = c.linesIn({49.8, 351.5, 59.5, 362.0});
  const auto length = [](const std::vector<CoastLine>& lines) {
    double sum = 0;
    for (const auto& l : lines) {
      for (std::size_t i = 1; i < l.points.size(); ++i) {
        sum += std::hypot(l.points[i].latitude - l.points[i - 1].latitude,
                          l.points[i].longitude - l.points[i - 1].longitude);
      }
    }
    return sum;
  };
  EXPECT_GT(length(west), 50.0);
  EXPECT_NEAR(length(west), length(shifted), 1e-6 * length(west));
  for (const auto& l : shifted) {
    for (const auto& p : l.points) EXPECT_GE(p.longitude, 351.5);
  }
  // A small box over the Thames estuary: lines end on its edges, not beyond.
  const GeoBox thames{51.3, 0.4, 51.6, 1.0};
  const auto cut = c.linesIn(thames);
  ASSERT_FALSE(cut.empty());
  bool endsOnEdge = false;
  for (const auto& l : cut) {
    const GeoPoint e = l.points.back();
    endsOnEdge = endsOnEdge || e.latitude == thames.south || e.latitude == thames.north ||
                 e.longitude == thames.west || e.longitude == thames.east;
  }
  EXPECT_TRUE(endsOnEdge);
}

TEST(Coastline, OpenSeaAndEmptyBoxesHaveNoShore) {
  const Coastline& c = installed(CoastResolution::Crude);
  EXPECT_TRUE(c.linesIn({20, -45, 25, -40}).empty());  // the middle of the North Atlantic
  EXPECT_TRUE(c.linesIn({50, 10, 50, 12}).empty());    // no height
  EXPECT_TRUE(c.linesIn({50, 12, 52, 10}).empty());    // east before west
}

TEST(Coastline, FilesThatAreNotShorelinesAreRefused) {
  const fs::path dir = fs::temp_directory_path() / ("brevio-coast-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "text.nc") << "not netCDF at all";
  for (const fs::path& f :
       {dir / "missing.nc", dir / "text.nc", fs::path(kGshhgFolder) / "binned_border_l.nc"}) {
    SCOPED_TRACE(f.string());
    // The border file is netCDF of the same family but without the shoreline arrays.
    auto opened = Coastline::open(f);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_NE(std::get<std::string>(opened).find(f.string()), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
