#include "engine/display/ImageStore.h"

#include <algorithm>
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

bool ImageStore::pointSize(const std::string& file, double* w, double* h) {
  Entry& e = load(file);
  if (!e.surface) return false;
  *w = cairo_image_surface_get_width(e.surface) / e.scale;
  *h = cairo_image_surface_get_height(e.surface) / e.scale;
  return true;
}

ImageStore::Entry& ImageStore::load(const std::string& file) {
  if (auto it = cache_.find(file); it != cache_.end()) return it->second;
  cairo_surface_t* s = nullptr;
  double scale = 1;
  if (auto path = resolve(file, &scale)) {
    s = cairo_image_surface_create_from_png(path->c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      s = nullptr;
    }
  }
  if (!s && warned_.insert(file).second) consoleLine("WARNING: image not found: " + file);
  Entry& e = cache_[file];
  e.surface = s;
  e.scale = scale;
  return e;
}

double ImageStore::luminance(const std::string& file, double u, double v) {
  cairo_surface_t* s = surface(file);
  if (!s || u < 0 || v < 0 || u >= 1 || v >= 1) return 0;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int px = std::clamp(static_cast<int>(u * w), 0, w - 1);
  const int py = std::clamp(static_cast<int>(v * h), 0, h - 1);
  const unsigned char* row = cairo_image_surface_get_data(s) + py * stride;
  const auto* p = reinterpret_cast<const std::uint32_t*>(row) + px;
  const double a = ((*p >> 24) & 0xff) / 255.0;
  const double r = ((*p >> 16) & 0xff) / 255.0, g = ((*p >> 8) & 0xff) / 255.0,
               b = (*p & 0xff) / 255.0;  // premultiplied: black where transparent
  (void)a;
  return 0.299 * r + 0.587 * g + 0.114 * b;
}

}  // namespace engine
