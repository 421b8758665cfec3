#pragma once
// Land, lakes, rivers and borders for drawing a map, from the GSHHG data set as Debian installs
// it in /usr/share/gmt-gshhg: shorelines in binned_GSHHS_<d>.nc, rivers in binned_river_<d>.nc
// and national borders in binned_border_<d>.nc, where <d> is the detail: c crude and l low and i
// intermediate (gmt-gshhg-low), h high (gmt-gshhg-high), f full (gmt-gshhg-full).
//
// Each file divides the Earth into square bins. A file is opened once, when a map first needs its
// detail, and only its index is read then; the points of a bin are read when a map first shows
// that bin, and a bin is let go as soon as a map is drawn without it, so memory holds what is on
// screen and not the whole data set.
//
// A bin's shore comes as pieces that cross its edges and whole rings inside it, each with land on
// its left. The pieces are joined into closed rings of land by walking the bin's edge
// anticlockwise from where one piece leaves to where the next comes in, so every bin is a set of
// closed land rings on water; the corners' levels give the bins that no shore crosses.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/geo/GeoPoint.h"

namespace engine {

inline constexpr const char* kGshhgDataFolder = "/usr/share/gmt-gshhg";

enum class MapDetail { Crude, Low, Intermediate, High, Full };
inline constexpr int kMapDetails = 5;
// How far the data set's shore of `detail` may stray from the true one, in kilometres.
[[nodiscard]] double detailToleranceKm(MapDetail detail);

enum class MapLayer { Shore, River, Border };
[[nodiscard]] std::filesystem::path gshhgLayerFile(const std::filesystem::path& folder,
                                                   MapLayer layer, MapDetail detail);

// A closed ring. Shore levels: 1 land on the sea, 2 a lake, 3 an island in a lake, 4 a pond on
// such an island (odd levels are land, even ones water). River levels: 0 double-lined rivers, 1
// to 4 permanent rivers from the major to the minor, 5 and up intermittent rivers and canals.
// Border levels: 1 national, 2 internal, 3 marine.
struct ShapeRing {
  int level = 1;
  bool joined = false;  // made by joining pieces along the bin's edge (always land)
  std::vector<GeoPoint> points;
  GeoBox bounds;  // around the points, so a map skips what it does not show
  // Whether the ring's bounds meet `box` when drawn `shift` degrees east.
  [[nodiscard]] bool meets(const GeoBox& box, double shift) const {
    return bounds.south <= box.north && bounds.north >= box.south &&
           bounds.west + shift <= box.east && bounds.east + shift >= box.west;
  }
};

// What one bin holds, in degrees with the bin's own longitudes (0 to 360).
struct MapBin {
  GeoBox box;
  std::vector<ShapeRing> rings;  // shore: land and water rings; rivers, borders: open lines
  // Shore only: the levels at the south-west, south-east, north-east and north-west corners.
  int cornerLevels[4] = {0, 0, 0, 0};
};

// A bin as a map shows it: its shapes and how far east (a multiple of 360) they are drawn.
struct ShownBin {
  const MapBin* bin = nullptr;
  double shift = 0;
};

class BinnedFile;

class ShoreAtlas {
 public:
  // `warnings` (std::cerr by default) hears one line when no shoreline file can be read.
  explicit ShoreAtlas(std::filesystem::path folder = kGshhgDataFolder,
                      std::ostream* warnings = nullptr);
  ~ShoreAtlas();
  ShoreAtlas(const ShoreAtlas&) = delete;
  ShoreAtlas& operator=(const ShoreAtlas&) = delete;

  // The one atlas of the installed data set that every map view of the process draws from.
  static ShoreAtlas& shared();

  // The detail to draw at `kmPerPixel`: the coarsest whose shore strays by less than a pixel,
  // else the finest there is; among the details whose shore file is installed and reads. None
  // when there is none (said once on `warnings`).
  [[nodiscard]] std::optional<MapDetail> detailFor(double kmPerPixel);

  // Every bin of `layer` at `detail` that meets `box`, read on first need. Once a map has been
  // drawn, end the frame with `keepOnly` so bins it did not show are let go.
  [[nodiscard]] std::vector<ShownBin> binsIn(MapLayer layer, MapDetail detail, const GeoBox& box);
  // Lets go of every bin not asked for since the last call.
  void keepOnly();
  // Bins held in memory.
  [[nodiscard]] std::size_t binsHeld() const { return bins_.size(); }

 private:
  BinnedFile* file(MapLayer layer, MapDetail detail);

  std::filesystem::path folder_;
  std::ostream* warnings_;
  bool warned_ = false;
  struct Slot {
    bool tried = false;
    std::unique_ptr<BinnedFile> file;
  };
  std::map<std::pair<MapLayer, MapDetail>, Slot> files_;
  struct Key {
    MapLayer layer;
    MapDetail detail;
    int bin;
    auto operator<=>(const Key&) const = default;
  };
  struct Held {
    MapBin bin;
    bool asked = true;
  };
  std::map<Key, Held> bins_;
};

// One binned file: its index, and the points of a bin on demand.
class BinnedFile {
 public:
  static std::variant<std::unique_ptr<BinnedFile>, std::string> open(
      const std::filesystem::path& file, MapLayer layer);
  ~BinnedFile();
  BinnedFile(const BinnedFile&) = delete;
  BinnedFile& operator=(const BinnedFile&) = delete;

  [[nodiscard]] double binDegrees() const { return binDegrees_; }
  [[nodiscard]] int binsAcross() const { return binsAcross_; }
  [[nodiscard]] int binsDown() const { return binsDown_; }
  // The shapes of bin `bin`; an empty bin when its points cannot be read.
  [[nodiscard]] MapBin read(int bin) const;

 private:
  struct Index;
  explicit BinnedFile(std::unique_ptr<Index> index);
  [[nodiscard]] MapBin readShapes(int bin) const;
  void joinShore(MapBin& out, int bin, const std::vector<std::uint16_t>& dx,
                 const std::vector<std::uint16_t>& dy, std::size_t base) const;
  std::unique_ptr<Index> index_;
  MapLayer layer_ = MapLayer::Shore;
  double binDegrees_ = 0;
  int binsAcross_ = 0, binsDown_ = 0;
};

}  // namespace engine
