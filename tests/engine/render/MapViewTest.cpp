// The map view as every backend draws it, painted off screen from the installed GSHHG data: the
// shore where known capes lie, land, sea and lakes where they are, the detail and the bins held
// following the shown span, and the plain grid with its one line without the data.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/geo/MapProjection.h"
#include "engine/render/MapDrawing.h"

namespace engine {
namespace {

// A map view drawn at `scale` device pixels per point, its area at the origin.
class Drawn {
 public:
  Drawn(const NativeView& v, double scale, ShoreAtlas& atlas) : scale_(scale) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                          static_cast<int>(std::ceil(v.bounds.width() * scale)),
                                          static_cast<int>(std::ceil(v.bounds.height() * scale)));
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -v.bounds.xMin, -v.bounds.yMin);
    drawMap(cr, v, atlas);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  Drawn(const Drawn&) = delete;
  Drawn& operator=(const Drawn&) = delete;
  ~Drawn() { cairo_surface_destroy(surface_); }

  [[nodiscard]] int width() const { return cairo_image_surface_get_width(surface_); }
  [[nodiscard]] int height() const { return cairo_image_surface_get_height(surface_); }
  [[nodiscard]] std::uint32_t at(int x, int y) const {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_));
    return row[x] & 0xffffff;
  }
  // Whether the pixel is nearer the land's colour than the sea's.
  [[nodiscard]] bool land(int x, int y) const {
    const std::uint32_t p = at(x, y);
    double toLand = 0, toSea = 0;
    for (int c = 0; c < 3; ++c) {
      const double v = ((p >> (16 - 8 * c)) & 0xff) / 255.0;
      toLand += std::pow(v - kMapLand[c], 2);
      toSea += std::pow(v - kMapSea[c], 2);
    }
    return toLand < toSea;
  }
  // The distance in device pixels from (x, y) in points to the nearest drawn shore: the nearest
  // pixel edge with land on one side and sea on the other.
  [[nodiscard]] double shoreDistance(double x, double y) const {
    const double px = x * scale_, py = y * scale_;
    double best = 1e9;
    for (int j = 0; j < height(); ++j) {
      for (int i = 0; i < width(); ++i) {
        if (i + 1 < width() && land(i, j) != land(i + 1, j)) {
          best = std::min(best, std::hypot(i + 1 - px, j + 0.5 - py));
        }
        if (j + 1 < height() && land(i, j) != land(i, j + 1)) {
          best = std::min(best, std::hypot(i + 0.5 - px, j + 1 - py));
        }
      }
    }
    return best;
  }
  [[nodiscard]] bool landAtPoint(double x, double y) const {
    return land(static_cast<int>(x * scale_), static_cast<int>(y * scale_));
  }

 private:
  double scale_;
  cairo_surface_t* surface_;
};

NativeView mapOf(const MapRegion& region, const Bounds& bounds) {
  NativeView v;
  v.id = 7;
  v.kind = NativeViewKind::Map;
  v.bounds = bounds;
  v.region = region;
  return v;
}

// The tablet's map panel at one pixel a point and the phone's at two.
struct Screen {
  Bounds area;
  double scale;
};
constexpr Screen kScreens[] = {{{0, 0, 330, 338}, 1}, {{0, 0, 320, 358}, 2}};
constexpr double kOpeningSpan = 0.85;

TEST(MapView, KnownCoastalPointsFallOnTheDrawnShore) {
  std::ostringstream warnings;
  ShoreAtlas atlas(kGshhgDataFolder, &warnings);
  struct Place {
    const char* name;
    GeoPoint at;  // as published
  };
  // New Brighton's lighthouse on the Wirral's tip, Land's End and the Port of Dover, as their
  // encyclopaedia articles give them.
  const Place places[] = {{"tip of the Wirral", {53.444334, -3.042309}},
                          {"Land's End", {50.068611, -5.716111}},
                          {"Dover", {51.11917, 1.32944}}};
  struct Span {
    double degrees;
    double points;  // the shore may be this far from the published place
  };
  const Span spans[] = {{kOpeningSpan, 2}, {kMapWidestSpan, 4}};
  for (const Screen& screen : kScreens) {
    for (const Span& span : spans) {
      for (const Place& place : places) {
        const NativeView v = mapOf({place.at, span.degrees, span.degrees}, screen.area);
        const Drawn d(v, screen.scale, atlas);
        const ScreenPoint s = MapProjection(v.region, v.bounds).toScreen(place.at);
        // In the map's own points; at two device pixels a point the shore is found to the pixel.
        const double off = d.shoreDistance(s.x, s.y) / screen.scale;
        EXPECT_LE(off, span.points) << place.name << " at span " << span.degrees << " and "
                                    << screen.scale << " px/pt";
        std::printf("%-18s span %5.2f  %g px/pt  %.2f pt (%.2f px) from the shore\n", place.name,
                    span.degrees, screen.scale, off, off * screen.scale);
      }
    }
  }
  EXPECT_EQ(warnings.str(), "");
}

TEST(MapView, LandSeaAndLakesLieWhereTheyAre) {
  std::ostringstream warnings;
  ShoreAtlas atlas(kGshhgDataFolder, &warnings);
  struct Case {
    const char* name;
    GeoPoint at;
    double span;
    bool land;
  };
  const Case cases[] = {
      {"Manchester", {53.4794, -2.2453}, kOpeningSpan, true},
      {"the Irish Sea", {53.55, -3.35}, kOpeningSpan, false},
      {"the Mersey between Liverpool and Birkenhead", {53.399, -3.003}, kOpeningSpan, false},
      {"the Dee off Flint", {53.27, -3.12}, kOpeningSpan, false},
      {"Lough Neagh, a lake", {54.6, -6.45}, kOpeningSpan, false},
      {"Birmingham, whole country", {52.486, -1.890}, kMapWidestSpan, true},
      {"the North Sea, whole country", {56.0, 2.0}, kMapWidestSpan, false},
  };
  for (const Case& c : cases) {
    const NativeView v = mapOf({c.at, c.span, c.span}, kScreens[0].area);
    const Drawn d(v, 1, atlas);
    const ScreenPoint s = MapProjection(v.region, v.bounds).toScreen(c.at);
    EXPECT_EQ(d.landAtPoint(s.x, s.y), c.land) << c.name;
  }
}

TEST(MapView, OnlyTheBinsShownAreHeldAndTheDetailFollowsTheSpan) {
  std::ostringstream warnings;
  ShoreAtlas atlas(kGshhgDataFolder, &warnings);
  const NativeView city = mapOf({{53.47, -2.62}, kOpeningSpan, kOpeningSpan}, kScreens[0].area);
  { const Drawn d(city, 1, atlas); }
  const std::size_t cityBins = atlas.binsHeld();
  EXPECT_GT(cityBins, 0u);
  EXPECT_LE(cityBins, 3u * 4) << "a few bins of each layer";
  const NativeView country = mapOf({{54.5, -3}, kMapWidestSpan, kMapWidestSpan}, kScreens[0].area);
  { const Drawn d(country, 1, atlas); }
  { const Drawn d(city, 1, atlas); }
  EXPECT_EQ(atlas.binsHeld(), cityBins) << "the country's bins went when it left the screen";
  // Finer detail for finer spans, within what is installed.
  EXPECT_EQ(atlas.detailFor(30), MapDetail::Crude);
  EXPECT_EQ(atlas.detailFor(3), MapDetail::Intermediate);
  EXPECT_EQ(atlas.detailFor(0.3), MapDetail::High);
  EXPECT_EQ(atlas.detailFor(0.001), atlas.detailFor(0.03)) << "the finest there is";
}

TEST(MapView, WithoutTheDataSetTheMapIsAGridWithPinsSaidOnce) {
  std::ostringstream warnings;
  ShoreAtlas atlas("/nonexistent/gshhg", &warnings);
  NativeView v = mapOf({{53.4794, -2.2453}, kOpeningSpan, kOpeningSpan}, kScreens[1].area);
  v.markers = {{53.4794, -2.2453, "Centre", ""}};
  const Drawn d(v, 1, atlas);
  const std::uint32_t head = d.at(160, static_cast<int>(179 - kPinHeight));
  EXPECT_GT((head >> 16) & 0xff, 0xb0u) << "the pin's red head";
  EXPECT_LT((head >> 8) & 0xff, 0x50u);
  const Drawn wide(mapOf({{54.6, -3.2}, 11.5, 10.5}, kScreens[1].area), 1, atlas);
  const std::string said = warnings.str();
  EXPECT_NE(said.find("no coastline data"), std::string::npos) << said;
  EXPECT_NE(said.find("/nonexistent/gshhg"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_EQ(atlas.binsHeld(), 0u);
  // The plain ground is neither land nor sea.
  const std::uint32_t ground = wide.at(20, 20);
  EXPECT_NE(ground, 0xa8cce8u);
}

}  // namespace
}  // namespace engine
