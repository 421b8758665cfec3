// The shore as the map fills it, from the installed GSHHG files: pieces joined along each bin's
// edge into closed land, agreeing with the levels the files give the bins' corners; rivers and
// borders where they run; files that are not binned GSHHG refused with a reason.

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "engine/geo/ShoreAtlas.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

// Whether `p` is inside the closed ring (crossings of a ray eastwards).
bool inside(const ShapeRing& ring, const GeoPoint& p) {
  bool in = false;
  const auto& v = ring.points;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    if ((v[i].latitude > p.latitude) != (v[j].latitude > p.latitude) &&
        p.longitude < (v[j].longitude - v[i].longitude) * (p.latitude - v[i].latitude) /
                              (v[j].latitude - v[i].latitude) +
                          v[i].longitude) {
      in = !in;
    }
  }
  return in;
}

// Land or water at `p` as the map paints it: water, then the land rings, then the closed rings
// inside them level by level.
bool paintedLand(const MapBin& bin, const GeoPoint& p) {
  bool land = false;
  for (int level = 1; level <= 4; ++level) {
    for (const ShapeRing& r : bin.rings) {
      const bool now = level == 1 ? (r.joined || r.level == 1) : (!r.joined && r.level == level);
      if (now && inside(r, p)) land = level % 2 == 1;
    }
  }
  return land;
}

TEST(ShoreAtlas, JoinedShoresAgreeWithTheCornersOfEveryBinOfTheBritishIsles) {
  ShoreAtlas atlas;
  const GeoBox isles{49.5, -11, 61, 2.5};
  for (const MapDetail detail : {MapDetail::Crude, MapDetail::Low, MapDetail::Intermediate}) {
    const auto bins = atlas.binsIn(MapLayer::Shore, detail, isles);
    ASSERT_FALSE(bins.empty());
    int landCorners = 0, seaCorners = 0;
    for (const ShownBin& s : bins) {
      const GeoBox& b = s.bin->box;
      // Just inside each corner, anticlockwise from the south-west.
      const double e = (b.north - b.south) * 1e-4;
      const GeoPoint corners[4] = {{b.south + e, b.west + e},
                                   {b.south + e, b.east - e},
                                   {b.north - e, b.east - e},
                                   {b.north - e, b.west + e}};
      for (int k = 0; k < 4; ++k) {
        const bool land = s.bin->cornerLevels[k] % 2 == 1;
        EXPECT_EQ(paintedLand(*s.bin, corners[k]), land)
            << "detail " << static_cast<int>(detail) << " bin at " << b.south << ", " << b.west
            << " corner " << k;
        (land ? landCorners : seaCorners) += 1;
      }
      for (const ShapeRing& r : s.bin->rings) {
        for (const GeoPoint& g : r.points) {
          ASSERT_TRUE(b.contains(g)) << "every point lies in its bin";
        }
      }
    }
    EXPECT_GT(landCorners, 0);
    EXPECT_GT(seaCorners, 0);
  }
  // Known places, land and sea, at the finest installed detail.
  const auto detail = atlas.detailFor(0.001);
  ASSERT_TRUE(detail);
  struct Place {
    GeoPoint at;
    bool land;
  };
  for (const Place& p : {Place{{52.486, -1.890}, true}, Place{{53.4794, -2.2453}, true},
                         Place{{53.6, -3.4}, false}, Place{{56.1, 2.1}, false},
                         Place{{54.6, -6.45}, false} /* Lough Neagh */}) {
    const auto bins = atlas.binsIn(MapLayer::Shore, *detail,
                                   {p.at.latitude - 1e-3, p.at.longitude - 1e-3,
                                    p.at.latitude + 1e-3, p.at.longitude + 1e-3});
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_EQ(paintedLand(*bins[0].bin, {p.at.latitude, p.at.longitude - bins[0].shift}), p.land)
        << p.at.latitude << ", " << p.at.longitude;
  }
}

TEST(ShoreAtlas, RiversAndBordersRunWhereTheyAre) {
  ShoreAtlas atlas;
  // The Thames through London, and the border across Ireland.
  const auto rivers =
      atlas.binsIn(MapLayer::River, MapDetail::Intermediate, {51.45, -0.3, 51.55, 0.1});
  std::size_t riverPoints = 0;
  for (const ShownBin& s : rivers) {
    for (const ShapeRing& r : s.bin->rings) {
      for (const GeoPoint& g : r.points) {
        riverPoints += g.latitude > 51.45 && g.latitude < 51.55 &&
                       g.longitude + s.shift > -0.3 && g.longitude + s.shift < 0.1;
      }
    }
  }
  EXPECT_GT(riverPoints, 5u);
  const auto borders = atlas.binsIn(MapLayer::Border, MapDetail::Low, {54.0, -8.2, 54.6, -6.0});
  std::size_t national = 0;
  for (const ShownBin& s : borders) {
    for (const ShapeRing& r : s.bin->rings) national += r.level == 1 ? r.points.size() : 0;
  }
  EXPECT_GT(national, 5u);
}

TEST(ShoreAtlas, FilesThatAreNotBinnedGshhgAreRefused) {
  testsupport::ScratchFolder dir("atlas");
  const auto text = dir.path() / "binned_GSHHS_c.nc";
  std::ofstream(text) << "not netCDF at all";
  EXPECT_TRUE(std::holds_alternative<std::string>(BinnedFile::open(text, MapLayer::Shore)));
  // A river file lacks the shore's arrays, and the other way round.
  const auto river = gshhgLayerFile(kGshhgDataFolder, MapLayer::River, MapDetail::Crude);
  const auto shore = gshhgLayerFile(kGshhgDataFolder, MapLayer::Shore, MapDetail::Crude);
  EXPECT_TRUE(std::holds_alternative<std::string>(BinnedFile::open(river, MapLayer::Shore)));
  EXPECT_TRUE(std::holds_alternative<std::string>(BinnedFile::open(shore, MapLayer::River)));
  EXPECT_FALSE(std::holds_alternative<std::string>(BinnedFile::open(shore, MapLayer::Shore)));
  // An atlas over such a folder draws nothing and says so once.
  std::ostringstream warnings;
  ShoreAtlas atlas(dir.path(), &warnings);
  EXPECT_FALSE(atlas.detailFor(1));
  EXPECT_FALSE(atlas.detailFor(30));
  EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1) << warnings.str();
}

}  // namespace
}  // namespace engine
