#include "engine/geo/ShoreAtlas.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/geo/NetcdfFile.h"

namespace engine {

double detailToleranceKm(MapDetail detail) {
  static constexpr double km[kMapDetails] = {25, 5, 1, 0.2, 0.04};
  return km[static_cast<int>(detail)];
}

std::filesystem::path gshhgLayerFile(const std::filesystem::path& folder, MapLayer layer,
                                     MapDetail detail) {
  static constexpr char letters[kMapDetails] = {'c', 'l', 'i', 'h', 'f'};
  const char* stem = layer == MapLayer::Shore   ? "binned_GSHHS_"
                     : layer == MapLayer::River ? "binned_river_"
                                                : "binned_border_";
  return folder / (std::string(stem) + letters[static_cast<int>(detail)] + ".nc");
}

struct BinnedFile::Index {
  explicit Index(const std::filesystem::path& f) : nc(f) {}
  NcFile nc;
  std::vector<std::int32_t> firstSegment;  // per bin
  std::vector<std::int16_t> segmentCount;  // per bin
  std::vector<std::int16_t> nodeLevels;    // per bin, shore only: the corners' levels
  std::vector<std::int32_t> firstPoint;    // per segment
  std::vector<std::int32_t> info;          // shore: points << 9 | level << 6 | entry << 3 | exit
  std::vector<std::int16_t> points, levels;  // rivers and borders
  int dxVar = 0, dyVar = 0;
  std::size_t pointTotal = 0;

  [[nodiscard]] std::size_t count(std::size_t s, MapLayer layer) const {
    if (layer == MapLayer::Shore) return static_cast<std::uint32_t>(info[s]) >> 9;
    return static_cast<std::size_t>(std::max<std::int16_t>(points[s], 0));
  }
};

BinnedFile::BinnedFile(std::unique_ptr<Index> index) : index_(std::move(index)) {}
BinnedFile::~BinnedFile() = default;

namespace {
// Far above the full-resolution files (under a million bins and segments), and low enough that a
// file claiming more is refused before its index is allocated.
constexpr int kMostBins = 1 << 22;
constexpr int kMostSegments = 1 << 24;
}  // namespace

std::variant<std::unique_ptr<BinnedFile>, std::string> BinnedFile::open(
    const std::filesystem::path& file, MapLayer layer) {
  auto index = std::make_unique<Index>(file);
  const NcFile& nc = index->nc;
  if (!nc.ok()) return "cannot open " + file.string() + " as netCDF";
  const auto minutes = nc.scalar("Bin_size_in_minutes");
  const auto across = nc.scalar("N_bins_in_360_longitude_range");
  const auto down = nc.scalar("N_bins_in_180_degree_latitude_range");
  const auto bins = nc.scalar("N_bins_in_file");
  const auto segments = nc.scalar("N_segments_in_file");
  const auto points = nc.scalar("N_points_in_file");
  if (!minutes || !across || !down || !bins || !segments || !points || *minutes <= 0 ||
      *across <= 0 || *down <= 0 || *bins != *across * *down || *segments < 0 || *points < 0 ||
      *across * *minutes != 360 * 60 || *down * *minutes != 180 * 60 ||
      *segments > kMostSegments || *bins > kMostBins) {
    return file.string() + " is not a binned GSHHG file";
  }
  const auto nb = static_cast<std::size_t>(*bins);
  const auto ns = static_cast<std::size_t>(*segments);
  const auto np = static_cast<std::size_t>(*points);
  bool read = nc.array("Id_of_first_segment_in_a_bin", nb, index->firstSegment) &&
              nc.array("N_segments_in_a_bin", nb, index->segmentCount) &&
              nc.array("Id_of_first_point_in_a_segment", ns, index->firstPoint) &&
              nc.oneDimensional("Relative_longitude_from_SW_corner_of_bin", np, &index->dxVar) &&
              nc.oneDimensional("Relative_latitude_from_SW_corner_of_bin", np, &index->dyVar);
  if (layer == MapLayer::Shore) {
    read = read && nc.array("Embedded_node_levels_in_a_bin", nb, index->nodeLevels) &&
           nc.array("Embedded_npts_levels_exit_entry_for_a_segment", ns, index->info);
  } else {
    read = read && nc.array("N_points_for_a_segment", ns, index->points) &&
           nc.array("Hierarchial_level_of_a_segment", ns, index->levels);
  }
  if (!read) return "cannot read the index of " + file.string();
  // Every index must stay inside its array, so that reading a bin needs no further checks.
  for (std::size_t b = 0; b < nb; ++b) {
    const long long first = index->firstSegment[b], n = index->segmentCount[b];
    if (n < 0 || (n > 0 && (first < 0 || first + n > static_cast<long long>(ns)))) {
      return file.string() + " has a bin outside its segments";
    }
  }
  for (std::size_t s = 0; s < ns; ++s) {
    const long long first = index->firstPoint[s];
    const auto n = static_cast<long long>(index->count(s, layer));
    if (first < 0 || first + n > static_cast<long long>(np)) {
      return file.string() + " has a segment outside its points";
    }
  }
  index->pointTotal = np;
  auto f = std::unique_ptr<BinnedFile>(new BinnedFile(std::move(index)));
  f->layer_ = layer;
  f->binDegrees_ = *minutes / 60.0;
  f->binsAcross_ = *across;
  f->binsDown_ = *down;
  return f;
}

namespace {

constexpr double kUnit = 65535.0;

// Where a point on the bin's edge lies along it, anticlockwise from the south-west corner: 0 to
// 1 along the south side, 1 to 2 up the east, 2 to 3 back along the north, 3 to 4 down the west.
double edgePosition(int side, std::uint16_t dx, std::uint16_t dy) {
  switch (side) {
    case 0:
      return dx / kUnit;
    case 1:
      return 1 + dy / kUnit;
    case 2:
      return 2 + (kUnit - dx) / kUnit;
    default:
      return 3 + (kUnit - dy) / kUnit;
  }
}

}  // namespace

void BinnedFile::joinShore(MapBin& out, int bin, const std::vector<std::uint16_t>& dx,
                           const std::vector<std::uint16_t>& dy, std::size_t base) const {
  const Index& ix = *index_;
  const auto b = static_cast<std::size_t>(bin);
  const double d = binDegrees_;
  const double south = out.box.south, west = out.box.west;
  const auto geo = [&](double x, double y) {
    return GeoPoint{south + y / kUnit * d, west + x / kUnit * d};
  };
  for (int k = 0; k < 4; ++k) out.cornerLevels[k] = (ix.nodeLevels[b] >> (9 - 3 * k)) & 7;
  struct Piece {
    int level;
    double entry, exit;  // edge positions
    std::size_t first, n;
    bool used = false;
  };
  std::vector<Piece> pieces;
  for (int k = 0; k < ix.segmentCount[b]; ++k) {
    const auto s = static_cast<std::size_t>(ix.firstSegment[b] + k);
    const auto info = static_cast<std::uint32_t>(ix.info[s]);
    const std::size_t n = info >> 9;
    int level = static_cast<int>((info >> 6) & 7);
    const int entry = static_cast<int>((info >> 3) & 7), exit = static_cast<int>(info & 7);
    // Antarctica's grounding line lies under its ice; its ice front is its shore.
    if (level == 6 || n < 2) continue;
    if (level == 5) level = 1;
    const std::size_t first = static_cast<std::size_t>(ix.firstPoint[s]) - base;
    if (entry > 3 || exit > 3) {
      ShapeRing ring{level, false, {}, {}};
      ring.points.reserve(n);
      for (std::size_t i = 0; i < n; ++i) ring.points.push_back(geo(dx[first + i], dy[first + i]));
      out.rings.push_back(std::move(ring));
      continue;
    }
    pieces.push_back({level, edgePosition(entry, dx[first], dy[first]),
                      edgePosition(exit, dx[first + n - 1], dy[first + n - 1]), first, n});
  }
  if (pieces.empty()) {
    // No shore crosses the bin: it is all of one level, which its south-west corner tells.
    const int level = out.cornerLevels[0];
    if (level % 2 == 1) {
      out.rings.insert(out.rings.begin(),
                       ShapeRing{level, true, {geo(0, 0), geo(kUnit, 0), geo(kUnit, kUnit),
                                               geo(0, kUnit)},
                                               {}});
    }
    return;
  }
  static constexpr double corners[4][2] = {{0, 0}, {kUnit, 0}, {kUnit, kUnit}, {0, kUnit}};
  std::vector<ShapeRing> joined;
  for (std::size_t start = 0; start < pieces.size(); ++start) {
    if (pieces[start].used) continue;
    // Land lies left of every piece: from where one leaves the bin, land runs anticlockwise
    // along the edge to where the next comes in.
    ShapeRing ring{2 * ((pieces[start].level - 1) / 2) + 1, true, {}, {}};
    std::size_t at = start;
    for (std::size_t step = 0; step <= pieces.size(); ++step) {
      Piece& p = pieces[at];
      p.used = true;
      for (std::size_t i = 0; i < p.n; ++i) ring.points.push_back(geo(dx[p.first + i], dy[p.first + i]));
      std::size_t next = start;
      double best = 5;
      for (std::size_t q = 0; q < pieces.size(); ++q) {
        if (pieces[q].used && q != start) continue;
        double gap = pieces[q].entry - p.exit;
        if (gap < 0) gap += 4;
        if (gap < best) {
          best = gap;
          next = q;
        }
      }
      // The corners passed on the way.
      for (int c = static_cast<int>(std::floor(p.exit)) + 1; c < p.exit + best; ++c) {
        const auto& corner = corners[c % 4];
        ring.points.push_back(geo(corner[0], corner[1]));
      }
      if (next == start) break;
      at = next;
    }
    joined.push_back(std::move(ring));
  }
  out.rings.insert(out.rings.begin(), std::make_move_iterator(joined.begin()),
                   std::make_move_iterator(joined.end()));
}

namespace {

void setBounds(ShapeRing& r) {
  if (r.points.empty()) return;
  r.bounds = {r.points[0].latitude, r.points[0].longitude, r.points[0].latitude,
              r.points[0].longitude};
  for (const GeoPoint& g : r.points) {
    r.bounds.south = std::min(r.bounds.south, g.latitude);
    r.bounds.north = std::max(r.bounds.north, g.latitude);
    r.bounds.west = std::min(r.bounds.west, g.longitude);
    r.bounds.east = std::max(r.bounds.east, g.longitude);
  }
}

}  // namespace

MapBin BinnedFile::read(int bin) const {
  MapBin out = readShapes(bin);
  for (ShapeRing& r : out.rings) setBounds(r);
  return out;
}

MapBin BinnedFile::readShapes(int bin) const {
  MapBin out;
  const double d = binDegrees_;
  const int row = bin / binsAcross_, col = bin % binsAcross_;
  out.box = {90 - (row + 1) * d, col * d, 90 - row * d, (col + 1) * d};
  const Index& ix = *index_;
  const auto b = static_cast<std::size_t>(bin);
  if (bin < 0 || b >= ix.segmentCount.size()) return out;
  // The bin's segments' points, read as one slice.
  std::size_t lo = ix.pointTotal, hi = 0;
  for (int k = 0; k < ix.segmentCount[b]; ++k) {
    const auto s = static_cast<std::size_t>(ix.firstSegment[b] + k);
    const auto first = static_cast<std::size_t>(ix.firstPoint[s]);
    lo = std::min(lo, first);
    hi = std::max(hi, first + ix.count(s, layer_));
  }
  std::vector<std::uint16_t> dx, dy;
  if (hi > lo) {
    dx.resize(hi - lo);
    dy.resize(hi - lo);
    if (!ix.nc.slice(ix.dxVar, lo, hi - lo, dx.data()) ||
        !ix.nc.slice(ix.dyVar, lo, hi - lo, dy.data())) {
      return out;
    }
  } else {
    lo = 0;
  }
  if (layer_ == MapLayer::Shore) {
    joinShore(out, bin, dx, dy, lo);
    return out;
  }
  for (int k = 0; k < ix.segmentCount[b]; ++k) {
    const auto s = static_cast<std::size_t>(ix.firstSegment[b] + k);
    const std::size_t first = static_cast<std::size_t>(ix.firstPoint[s]) - lo;
    const std::size_t n = ix.count(s, layer_);
    if (n < 2) continue;
    ShapeRing line{ix.levels[s], false, {}, {}};
    line.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      line.points.push_back(
          {out.box.south + dy[first + i] / kUnit * d, out.box.west + dx[first + i] / kUnit * d});
    }
    out.rings.push_back(std::move(line));
  }
  return out;
}

ShoreAtlas::ShoreAtlas(std::filesystem::path folder, std::ostream* warnings)
    : folder_(std::move(folder)), warnings_(warnings ? warnings : &std::cerr) {}

ShoreAtlas::~ShoreAtlas() = default;

ShoreAtlas& ShoreAtlas::shared() {
  static ShoreAtlas atlas;
  return atlas;
}

BinnedFile* ShoreAtlas::file(MapLayer layer, MapDetail detail) {
  Slot& slot = files_[{layer, detail}];
  if (!slot.tried) {
    slot.tried = true;
    const auto path = gshhgLayerFile(folder_, layer, detail);
    // A detail that is not installed is simply not offered.
    if (std::filesystem::exists(path)) {
      auto opened = BinnedFile::open(path, layer);
      if (auto* f = std::get_if<std::unique_ptr<BinnedFile>>(&opened)) {
        slot.file = std::move(*f);
      } else if (layer == MapLayer::Shore && !warned_) {
        *warnings_ << "map: " << std::get<std::string>(opened)
                   << "; maps are drawn as a plain grid where no other detail reads\n";
        warned_ = true;
      }
    }
  }
  return slot.file.get();
}

std::optional<MapDetail> ShoreAtlas::detailFor(double kmPerPixel) {
  std::optional<MapDetail> finest;
  for (int i = 0; i < kMapDetails; ++i) {
    const auto d = static_cast<MapDetail>(i);
    if (!file(MapLayer::Shore, d)) continue;
    if (detailToleranceKm(d) <= kmPerPixel) return d;
    finest = d;
  }
  if (!finest && !warned_) {
    *warnings_ << "map: no coastline data in " << folder_.string()
               << "; maps are drawn as a plain grid (Debian package gmt-gshhg-low)\n";
    warned_ = true;
  }
  return finest;
}

std::vector<ShownBin> ShoreAtlas::binsIn(MapLayer layer, MapDetail detail, const GeoBox& box) {
  std::vector<ShownBin> out;
  BinnedFile* f = file(layer, detail);
  if (!f || box.north <= box.south || box.east <= box.west) return out;
  const double d = f->binDegrees();
  const int rowFirst =
      std::clamp(static_cast<int>(std::floor((90 - box.north) / d)), 0, f->binsDown() - 1);
  const int rowLast =
      std::clamp(static_cast<int>(std::ceil((90 - box.south) / d)) - 1, 0, f->binsDown() - 1);
  const int colFirst = static_cast<int>(std::floor(box.west / d));
  const int colLast = std::min(static_cast<int>(std::ceil(box.east / d)) - 1,
                               colFirst + f->binsAcross() - 1);
  for (int row = rowFirst; row <= rowLast; ++row) {
    for (int c = colFirst; c <= colLast; ++c) {
      const int across = f->binsAcross();
      const int col = ((c % across) + across) % across;
      const double shift = (c - col) * d;
      const int bin = row * across + col;
      auto [it, fresh] = bins_.try_emplace(Key{layer, detail, bin});
      if (fresh) it->second.bin = f->read(bin);
      it->second.asked = true;
      out.push_back({&it->second.bin, shift});
    }
  }
  return out;
}

void ShoreAtlas::keepOnly() {
  for (auto it = bins_.begin(); it != bins_.end();) {
    if (!it->second.asked) {
      it = bins_.erase(it);
    } else {
      it->second.asked = false;
      ++it;
    }
  }
}

}  // namespace engine
