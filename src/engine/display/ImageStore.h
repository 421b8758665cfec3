#pragma once
// Loads the PNG images of the resource folder once each, choosing the resolution variant
// ("@4", "@2") that suits the screen and falling back to the plain file.

#include <cairo.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {

class ImageStore {
 public:
  ImageStore(std::filesystem::path resourceDir, std::string suffix);
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;
  ~ImageStore();

  // The image for the app's file name, or nullptr when no variant exists; a missing file writes
  // one console warning naming it.
  [[nodiscard]] cairo_surface_t* surface(const std::string& file);
  // The size in points of the image as loaded: pixels divided by the variant's scale.
  [[nodiscard]] bool pointSize(const std::string& file, double* w, double* h);
  // The luminance (0..1) at (u, v) in 0..1 image coordinates; 0 outside or for a missing file.
  [[nodiscard]] double luminance(const std::string& file, double u, double v);
  // The file a name resolves to (for diagnostics), or nullopt.
  [[nodiscard]] std::optional<std::filesystem::path> resolve(const std::string& file,
                                                             double* scale = nullptr) const;

 private:
  std::filesystem::path dir_;
  std::string suffix_;
  struct Entry {
    cairo_surface_t* surface = nullptr;
    double scale = 1;  // pixels per point of the variant found
  };
  Entry& load(const std::string& file);
  std::map<std::string, Entry> cache_;
  std::set<std::string> warned_;
};

}  // namespace engine
