#pragma once
// Shorelines from GSHHG's binned netCDF files (Debian: gmt-gshhg-low, in /usr/share/gmt-gshhg:
// binned_GSHHS_c.nc crude, _l low, _i intermediate). The file divides the Earth into square bins;
// each bin holds the pieces of shoreline inside it as points relative to its south-west corner.
// The whole file is read at open (a few MB at most); lookups after that touch no file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/geo/GeoPoint.h"
#include "engine/geo/ShoreAtlas.h"

namespace engine {

// Where Debian installs the data set (as the maps read it), and its files by resolution.
inline constexpr const char* kGshhgFolder = kGshhgDataFolder;
enum class CoastResolution { Crude, Low, Intermediate };
[[nodiscard]] std::filesystem::path gshhgFile(const std::filesystem::path& folder,
                                              CoastResolution resolution);

struct CoastLine {
  // 1 land and ocean, 2 lake shore, 3 island in a lake, 4 pond in such an island; 5 and 6 the
  // Antarctic ice front and grounding line.
  int level = 1;
  std::vector<GeoPoint> points;
};

class Coastline {
 public:
  // Reads the file, or says why it cannot (missing, not netCDF, not the binned layout).
  static std::variant<Coastline, std::string> open(const std::filesystem::path& file);

  // The shoreline inside `box`: every piece cut at the box's edges, so all points lie in it,
  // with longitudes in the box's own range (a box from 350 to 362 gets 358, not -2).
  [[nodiscard]] std::vector<CoastLine> linesIn(const GeoBox& box) const;

  [[nodiscard]] double binDegrees() const { return binDegrees_; }
  [[nodiscard]] std::size_t pointCount() const { return dx_.size(); }

 private:
  Coastline() = default;
  void addBin(int bin, double westShift, const GeoBox& box, std::vector<CoastLine>& out) const;

  double binDegrees_ = 0;
  int binsAcross_ = 0, binsDown_ = 0;
  std::vector<std::int32_t> firstSegment_;  // per bin
  std::vector<std::int16_t> segmentCount_;  // per bin
  std::vector<std::int32_t> segmentInfo_;   // per segment: points << 9 | level << 6 | sides
  std::vector<std::int32_t> firstPoint_;    // per segment
  std::vector<std::uint16_t> dx_, dy_;      // per point, in 1/65535 of the bin's side
};

}  // namespace engine
