#include "engine/display/ImageStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/runtime/Console.h"

namespace engine {

namespace fs = std::filesystem;

ImageStore::ImageStore(fs::path resourceDir, std::string suffix)
    : dir_(std::move(resourceDir)), suffix_(std::move(suffix)) {}

ImageStore::~ImageStore() {
  for (auto& [name, e] : cache_) {
    if (e.surface) cairo_surface_destroy(e.surface);
  }
}

std::optional<fs::path> ImageStore::resolve(const std::string& file, double* scale) const {
  // App names are relative paths inside the resource folder; anything climbing out is refused.
  const fs::path rel(file);
  if (rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  std::vector<std::string> suffixes;
  if (suffix_ == "@4") suffixes = {"@4", "@2", ""};
  if (suffix_ == "@2") suffixes = {"@2", ""};
  if (suffixes.empty()) suffixes = {""};
  const std::string stem = rel.stem().string();
  const std::string ext = rel.extension().string();
  for (const auto& s : suffixes) {
    fs::path candidate = dir_ / rel.parent_path() / (stem + s + ext);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) {
      if (scale) *scale = s == "@4" ? 4 : s == "@2" ? 2 : 1;
      return candidate;
    }
  }
  return std::nullopt;
}

cairo_surface_t* ImageStore::surface(const std::string& file) { return load(file).surface; }

bool ImageStore::find(const std::string& file) { return probe(file).path.has_value(); }

bool ImageStore::pointSize(const std::string& file, double* w, double* h) {
  Entry& e = probe(file);
  if (!e.path || (e.decoded && !e.surface)) return false;
  *w = e.pixelWidth / e.scale;
  *h = e.pixelHeight / e.scale;
  return true;
}

namespace {

// The width and height of a PNG file from its IHDR chunk, which the format puts first.
bool readPngSize(const fs::path& file, int* width, int* height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  const auto be32 = [&](int at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = be32(16), h = be32(20);
  // Cairo's own limit on an image surface's sides.
  if (w == 0 || h == 0 || w > 32767 || h > 32767) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

void ImageStore::warnOnce(const std::string& file) {
  if (warned_.insert(file).second) consoleLine("WARNING: image not found: " + file);
}

ImageStore::Entry& ImageStore::probe(const std::string& file) {
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  Entry& e = cache_[file];
  double scale = 1;
  if (auto path = resolve(file, &scale)) {
    if (readPngSize(*path, &e.pixelWidth, &e.pixelHeight)) {
      e.path = std::move(path);
      e.scale = scale;
    }
  }
  if (!e.path) {
    e.decoded = true;  // nothing to decode
    warnOnce(file);
  }
  return e;
}

ImageStore::Entry& ImageStore::load(const std::string& file) {
  Entry& e = probe(file);
  if (e.decoded) return e;
  e.decoded = true;
  cairo_surface_t* s = cairo_image_surface_create_from_png(e.path->c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    warnOnce(file);
    return e;
  }
  e.surface = s;
  // The decoded size is the one drawn; a header that said otherwise is not believed.
  e.pixelWidth = cairo_image_surface_get_width(s);
  e.pixelHeight = cairo_image_surface_get_height(s);
  return e;
}

namespace {

// The pixel of an image surface at (u, v) in 0..1 coordinates (premultiplied ARGB).
std::uint32_t pixelAt(cairo_surface_t* s, double u, double v) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int px = std::clamp(static_cast<int>(u * w), 0, w - 1);
  const int py = std::clamp(static_cast<int>(v * h), 0, h - 1);
  const unsigned char* row = cairo_image_surface_get_data(s) + py * stride;
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[px];
  // An image without alpha is opaque everywhere.
  return cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 ? p : (p | 0xff000000u);
}

}  // namespace

double ImageStore::luminance(const std::string& file, double u, double v) {
  cairo_surface_t* s = surface(file);
  if (!s || u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
  const std::uint32_t p = pixelAt(s, u, v);
  const double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0,
               b = (p & 0xff) / 255.0;  // premultiplied: black where transparent
  return 0.299 * r + 0.587 * g + 0.114 * b;
}

bool ImageStore::opaqueAt(const std::string& file, double u, double v) {
  cairo_surface_t* s = surface(file);
  if (!s || u < 0 || v < 0 || u >= 1 || v >= 1) return false;
  return (pixelAt(s, u, v) >> 24) == 0xff;
}

}  // namespace engine
