#include "engine/geo/Coastline.h"

#include "engine/geo/NetcdfFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Clips the segment a-b to the box (Liang and Barsky); false when none of it is inside.
bool clipSegment(const GeoBox& box, GeoPoint& a, GeoPoint& b) {
  double t0 = 0, t1 = 1;
  const double dx = b.longitude - a.longitude, dy = b.latitude - a.latitude;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.longitude - box.west, box.east - a.longitude, a.latitude - box.south,
                       box.north - a.latitude};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const GeoPoint a0 = a;
  a = {a0.latitude + t0 * dy, a0.longitude + t0 * dx};
  b = {a0.latitude + t1 * dy, a0.longitude + t1 * dx};
  // Rounding must not put a cut point a hair outside.
  for (GeoPoint* g : {&a, &b}) {
    g->latitude = std::clamp(g->latitude, box.south, box.north);
    g->longitude = std::clamp(g->longitude, box.west, box.east);
  }
  return true;
}

bool samePoint(const GeoPoint& a, const GeoPoint& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

}  // namespace

std::filesystem::path gshhgFile(const std::filesystem::path& folder, CoastResolution resolution) {
  const char* letter = resolution == CoastResolution::Crude ? "c"
                       : resolution == CoastResolution::Low ? "l"
                                                            : "i";
  return folder / (std::string("binned_GSHHS_") + letter + ".nc");
}

std::variant<Coastline, std::string> Coastline::open(const std::filesystem::path& file) {
  const NcFile nc(file);
  if (!nc.ok()) return "cannot open " + file.string() + " as netCDF";
  const auto minutes = nc.scalar("Bin_size_in_minutes");
  const auto across = nc.scalar("N_bins_in_360_longitude_range");
  const auto down = nc.scalar("N_bins_in_180_degree_latitude_range");
  const auto bins = nc.scalar("N_bins_in_file");
  const auto segments = nc.scalar("N_segments_in_file");
  const auto points = nc.scalar("N_points_in_file");
  if (!minutes || !across || !down || !bins || !segments || !points || *minutes <= 0 ||
      *across <= 0 || *down <= 0 || *bins != *across * *down || *segments < 0 || *points < 0 ||
      *across * *minutes != 360 * 60) {
    return file.string() + " is not a binned GSHHG shoreline file";
  }
  Coastline c;
  c.binDegrees_ = *minutes / 60.0;
  c.binsAcross_ = *across;
  c.binsDown_ = *down;
  const auto nb = static_cast<std::size_t>(*bins);
  const auto ns = static_cast<std::size_t>(*segments);
  const auto np = static_cast<std::size_t>(*points);
  if (!nc.array("Id_of_first_segment_in_a_bin", nb, c.firstSegment_) ||
      !nc.array("N_segments_in_a_bin", nb, c.segmentCount_) ||
      !nc.array("Embedded_npts_levels_exit_entry_for_a_segment", ns, c.segmentInfo_) ||
      !nc.array("Id_of_first_point_in_a_segment", ns, c.firstPoint_) ||
      !nc.array("Relative_longitude_from_SW_corner_of_bin", np, c.dx_) ||
      !nc.array("Relative_latitude_from_SW_corner_of_bin", np, c.dy_)) {
    return "cannot read the shoreline arrays of " + file.string();
  }
  // Every index must stay inside its array, so that lookups need no further checks.
  for (std::size_t b = 0; b < nb; ++b) {
    const long long first = c.firstSegment_[b], n = c.segmentCount_[b];
    if (n < 0 || (n > 0 && (first < 0 || first + n > static_cast<long long>(ns)))) {
      return file.string() + " has a bin outside its segments";
    }
  }
  for (std::size_t s = 0; s < ns; ++s) {
    const long long first = c.firstPoint_[s];
    const long long n = static_cast<std::uint32_t>(c.segmentInfo_[s]) >> 9;
    if (first < 0 || first + n > static_cast<long long>(np)) {
      return file.string() + " has a segment outside its points";
    }
  }
  return c;
}

std::vector<CoastLine> Coastline::linesIn(const GeoBox& box) const {
  std::vector<CoastLine> out;
  if (box.north <= box.south || box.east <= box.west) return out;
  const double d = binDegrees_;
  // Rows run from the north pole down; columns east from longitude 0.
  const int rowFirst =
      std::clamp(static_cast<int>(std::floor((90 - box.north) / d)), 0, binsDown_ - 1);
  const int rowLast =
      std::clamp(static_cast<int>(std::ceil((90 - box.south) / d)) - 1, 0, binsDown_ - 1);
  for (int row = rowFirst; row <= rowLast; ++row) {
    for (int col = 0; col < binsAcross_; ++col) {
      const double west = col * d;
      // The bin may meet the box one or more turns of the Earth away from its own longitudes.
      for (double shift = -720; shift <= 720; shift += 360) {
        if (west + shift < box.east && west + shift + d > box.west) {
          addBin(row * binsAcross_ + col, shift, box, out);
        }
      }
    }
  }
  return out;
}

void Coastline::addBin(int bin, double westShift, const GeoBox& box,
                       std::vector<CoastLine>& out) const {
  const double d = binDegrees_;
  const double west = (bin % binsAcross_) * d + westShift;
  const double south = 90 - (bin / binsAcross_ + 1) * d;
  const double unit = d / 65535.0;
  const auto b = static_cast<std::size_t>(bin);
  for (int k = 0; k < segmentCount_[b]; ++k) {
    const auto s = static_cast<std::size_t>(firstSegment_[b] + k);
    const auto info = static_cast<std::uint32_t>(segmentInfo_[s]);
    const auto n = static_cast<std::size_t>(info >> 9);
    const int level = static_cast<int>((info >> 6) & 7);
    const auto first = static_cast<std::size_t>(firstPoint_[s]);
    CoastLine line{level, {}};
    auto flush = [&] {
      if (line.points.size() >= 2) out.push_back(line);
      line.points.clear();
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
      GeoPoint a{south + dy_[first + i] * unit, west + dx_[first + i] * unit};
      GeoPoint z{south + dy_[first + i + 1] * unit, west + dx_[first + i + 1] * unit};
      if (!clipSegment(box, a, z)) {
        flush();
        continue;
      }
      if (line.points.empty() || !samePoint(line.points.back(), a)) {
        flush();
        line.points.push_back(a);
      }
      line.points.push_back(z);
    }
    flush();
  }
}

}  // namespace engine
