// brevio-make-assets draws every resource file the app loads and writes them into the resource
// folder given as its one argument; the build runs it so that no binary asset lives in the
// repository. Each image family of AssetList.h is one vector drawing in points (Cairo, with
// Pango for button labels) rendered three times: the plain file at one pixel per point and the
// "@2" and "@4" files at two and four, which the engine picks by the screen's density. It also
// paints the four launch images (the branded splash shown while the first feed loads), the
// launcher icons (icons/hicolor, installed into the desktop's icon theme) and
// synthesises the tap sound as a 16-bit mono WAV. Every file is written under a temporary name
// and moved into place, so a running app never reads half an image; the exit status is non-zero
// when any file could not be drawn or written, which fails the build.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "AppIcon.h"
#include "AssetList.h"
#include "Canvas.h"
#include "Drawings.h"
#include "LaunchImages.h"
#include "TapSound.h"
#include "UnfilteredPng.h"

namespace fs = std::filesystem;
using namespace brevio::assets;

namespace {

bool renderImage(const ImageFile& file, const Drawing& draw, const fs::path& out) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, file.pixelWidth, file.pixelHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, file.pixelWidth / file.family->width, file.pixelHeight / file.family->height);
  draw(cr, file.family->width, file.family->height);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const bool ok = drawn && writePng(surface, out / file.path);
  cairo_surface_destroy(surface);
  return ok;
}

bool renderLaunchImage(const LaunchImage& image, const fs::path& out) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_t* cr = cairo_create(surface);
  drawLaunchImage(cr, image.width, image.height);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Decoded at every start before the first frame: written for a fast decode.
  const bool ok = drawn && writeUnfilteredPng(surface, out / image.file);
  cairo_surface_destroy(surface);
  return ok;
}

bool renderAppIcon(int size, const fs::path& out) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  drawAppIcon(cr, size);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const std::string dim = std::to_string(size) + "x" + std::to_string(size);
  const fs::path folder = out / "icons" / "hicolor" / dim / "apps";
  std::error_code ec;
  fs::create_directories(folder, ec);
  const bool ok = drawn && !ec && writePng(surface, folder / "brevio.png");
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_DIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out / "images", ec);
  if (ec) {
    std::fprintf(stderr, "brevio-make-assets: cannot create %s: %s\n", (out / "images").c_str(),
                 ec.message().c_str());
    return 1;
  }

  const DrawingTable drawings = allDrawings();
  int failures = 0, written = 0;
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "brevio-make-assets: %s\n", what.c_str());
    ++failures;
  };

  std::set<std::string, std::less<>> used;
  for (const ImageFile& file : imageFiles()) {
    const auto it = drawings.find(file.family->stem);
    if (it == drawings.end()) {
      fail("no drawing for " + file.path);
      continue;
    }
    used.insert(it->first);
    if (renderImage(file, it->second, out)) {
      ++written;
    } else {
      fail("could not write " + file.path);
    }
  }
  // A drawing that no family names is a name out of step with the asset list.
  for (const auto& [stem, draw] : drawings) {
    if (!used.contains(stem)) fail("drawing " + stem + " is not in the asset list");
  }

  for (const LaunchImage& image : kLaunchImages) {
    if (renderLaunchImage(image, out)) {
      ++written;
    } else {
      fail("could not write " + std::string(image.file));
    }
  }

  // The launcher icons, installed into the hicolor theme rather than with the app's images.
  for (const int size : kAppIconSizes) {
    if (renderAppIcon(size, out)) {
      ++written;
    } else {
      fail("could not write the " + std::to_string(size) + " pixel icon");
    }
  }

  if (writeWav(out / kTapSoundFile, tapSoundSamples(kTapSoundRate), kTapSoundRate)) {
    ++written;
  } else {
    fail("could not write " + std::string(kTapSoundFile));
  }

  std::printf("brevio-make-assets: %d files in %s\n", written, out.c_str());
  // Let go of the font and surface caches so that leak checking in sanitizer builds sees none.
  pango_cairo_font_map_set_default(nullptr);
  cairo_debug_reset_static_data();
  FcFini();
  return failures == 0 ? 0 : 1;
}
