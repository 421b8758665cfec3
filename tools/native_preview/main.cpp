// native-preview: opens the window of a device profile with one native map view and, if asked,
// one web view, as the window backend draws them; a click on a pin shows its callout, a click on
// the web view opens its address. With --screenshot it runs headless instead and writes what
// headless screenshots show for the same views. For looking at how native views are drawn.
//
//   native-preview --map 54.6,-3.2,11.5,10.5 --marker "51.5074,-0.1278,London,The capital"
//   native-preview --device tablet --web http://127.0.0.1:8080/page --ms 3000

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"

namespace {

// "a,b,c,..." as numbers and texts; false when a number does not read.
std::vector<std::string> fields(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string f;
  while (std::getline(in, f, ',')) out.push_back(f);
  return out;
}

bool number(const std::string& s, double* out) {
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::string device = "phone", map = "53.4794,-2.2453,0.85,0.85", web;
  std::vector<std::string> markers;
  std::vector<std::string> notes;
  long long ms = 0;
  std::string screenshot;
  CLI::App cli{"Native views as the window draws them"};
  cli.add_option("--device", device, "phone, tablet, tablet3 or android");
  cli.add_option("--map", map, "the map's region: latitude,longitude,latitudeSpan,longitudeSpan");
  cli.add_option("--marker", markers, "a pin: latitude,longitude,title,subtitle (repeatable)");
  cli.add_option("--web", web, "also a web view of this address over the lower half");
  cli.add_option("--note", notes, "a line the web view shows (repeatable)");
  cli.add_option("--ms", ms, "close after this many milliseconds (0: when the window closes)");
  cli.add_option("--screenshot", screenshot, "run headless and write the screen as PNG");
  CLI11_PARSE(cli, argc, argv);

  const auto profile = engine::deviceProfile(device);
  if (!profile) {
    std::cerr << "native-preview: unknown device " << device << "\n";
    return 2;
  }
  const auto r = fields(map);
  engine::MapRegion region;
  if (r.size() != 4 || !number(r[0], &region.centre.latitude) ||
      !number(r[1], &region.centre.longitude) || !number(r[2], &region.latitudeSpan) ||
      !number(r[3], &region.longitudeSpan)) {
    std::cerr << "native-preview: --map wants latitude,longitude,latitudeSpan,longitudeSpan\n";
    return 2;
  }
  engine::EngineParts parts;
  parts.device = *profile;
  parts.metrics = engine::computeMetrics(profile->pixelWidth, profile->pixelHeight,
                                         profile->landscape, profile->model == "iPad");
  parts.cachesDir = std::filesystem::temp_directory_path() / "native-preview";
  parts.resourceDir = BREVIO_RESOURCE_DIR;
  std::unique_ptr<engine::Window> window;
  if (screenshot.empty()) {
    parts.clock = engine::ClockKind::Real;
    auto opened = engine::Window::open(parts.metrics, "Native views");
    if (const auto* why = std::get_if<std::string>(&opened)) {
      std::cerr << "native-preview: " << *why << "\n";
      return 1;
    }
    window = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
  }
  engine::Engine engine(parts, window ? window->services() : engine::BackendServices{});
  if (window) window->attach(engine);

  engine::Native& native = engine.native();
  const double w = engine.display().contentWidth(), h = engine.display().contentHeight();
  const bool withWeb = !web.empty();
  const auto id = native.createMapView({0, 20, w, withWeb ? h / 2 : h});
  native.setShowsUserLocation(id, true);
  native.setMapRegion(id, region);
  for (const std::string& m : markers) {
    const auto f = fields(m);
    engine::MapMarker marker;
    if (f.size() < 2 || !number(f[0], &marker.latitude) || !number(f[1], &marker.longitude)) {
      std::cerr << "native-preview: --marker wants latitude,longitude,title,subtitle\n";
      return 2;
    }
    if (f.size() > 2) marker.title = f[2];
    if (f.size() > 3) marker.subtitle = f[3];
    native.addMapMarker(id, marker);
  }
  if (withWeb) native.createWebView(web, {0, h / 2, w, h}, 1, notes);
  if (!window) {
    engine::Painter painter(engine.display());
    if (!engine::writeScreenPng(painter, native, engine.runtime().now(), screenshot)) {
      std::cerr << "native-preview: cannot write " << screenshot << "\n";
      return 1;
    }
    return 0;
  }
  if (ms > 0) {
    window->runFor(engine::Ms{ms});
    return 0;
  }
  return window->run();
}
