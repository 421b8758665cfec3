#pragma once
// Loads the PNG images of the resource folder once each, choosing the resolution variant
// ("@4", "@2") that suits the screen and falling back to the plain file. An image is decoded
// when it is first drawn; its size comes from the file's header, so creating an image, laying it
// out or hit-testing its bounds never waits on a decode.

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

  // The decoded image for the app's file name, or nullptr when no variant exists or it does not
  // decode; a missing file writes one console warning naming it.
  [[nodiscard]] cairo_surface_t* surface(const std::string& file);
  // Finds the file and reads its header without decoding it; false (with the warning) when there
  // is no such image.
  bool find(const std::string& file);
  // The size in points of the image as loaded: pixels divided by the variant's scale.
  [[nodiscard]] bool pointSize(const std::string& file, double* w, double* h);
  // The luminance (0..1) at (u, v) in 0..1 image coordinates; 0 outside or for a missing file.
  [[nodiscard]] double luminance(const std::string& file, double u, double v);
  // Whether the pixel at (u, v) in 0..1 image coordinates is fully opaque; false outside or for a
  // missing file.
  [[nodiscard]] bool opaqueAt(const std::string& file, double u, double v);
  // The file a name resolves to (for diagnostics), or nullopt.
  [[nodiscard]] std::optional<std::filesystem::path> resolve(const std::string& file,
                                                             double* scale = nullptr) const;

 private:
  std::filesystem::path dir_;
  std::string suffix_;
  struct Entry {
    std::optional<std::filesystem::path> path;  // the variant found, if its header reads as a PNG
    int pixelWidth = 0, pixelHeight = 0;        // from the header
    double scale = 1;                           // pixels per point of the variant found
    bool decoded = false;
    cairo_surface_t* surface = nullptr;  // once decoded; nullptr when the decode failed
  };
  Entry& probe(const std::string& file);
  Entry& load(const std::string& file);
  void warnOnce(const std::string& file);
  std::map<std::string, Entry> cache_;
  std::set<std::string> warned_;
};

}  // namespace engine
