// One frame of the notices' map panning under a finger at the tablet3 size (2048 x 1536, the
// map where the tablet shows it, 1408 x 1284 pixels): the finger moves, the map
// follows, and the screen is painted as the window paints it, against an empty frame of the same
// size painted in the same run. The map is over the North West at the app's opening span (the
// high-detail shore, rivers and borders of the region drawn every frame) and at the widest span
// (the whole country at intermediate detail).
//
//   build/bench/brevio-bench-map_pan      (prints the frame's time, the budget and the ratio)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "times_reporter.h"
#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace {

namespace fs = std::filesystem;

// A 120 Hz frame.
constexpr double kBudgetMs = 8;

struct Tablet3 {
  Tablet3() {
    std::string pattern = (fs::temp_directory_path() / "brevio-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    const auto profile = *engine::deviceProfile("tablet3");
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics =
        engine::computeMetrics(profile.pixelWidth, profile.pixelHeight, profile.landscape, false);
    parts.cachesDir = dir / "caches";
    parts.resourceDir = BREVIO_RESOURCE_DIR;
    eng = std::make_unique<engine::Engine>(parts);
    painter = std::make_unique<engine::Painter>(eng->display());
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, parts.metrics.pixelWidth,
                                         parts.metrics.pixelHeight);
  }
  Tablet3(const Tablet3&) = delete;
  Tablet3& operator=(const Tablet3&) = delete;
  ~Tablet3() {
    cairo_surface_destroy(surface);
    painter.reset();
    eng.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The whole screen, as the window's first frame and every frame of a full repaint.
  void paint() {
    cairo_t* cr = cairo_create(surface);
    engine::paintScreen(cr, *painter, eng->native(), eng->runtime().now(), engine::kHeadlessClock);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }

  fs::path dir;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<engine::Painter> painter;
  cairo_surface_t* surface = nullptr;
};

void BM_EmptyFrame(benchmark::State& state) {
  Tablet3 t;
  for (auto _ : state) t.paint();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The span in hundredths of a degree: the map's opening span, and the whole country.
void BM_MapPanFrame(benchmark::State& state) {
  const double span = static_cast<double>(state.range(0)) / 100;
  Tablet3 t;
  engine::Native& n = t.eng->native();
  // Where the tablet's notices' map stands, in its 480 x 320 content points.
  const engine::Bounds panel{150, 18.6667, 480, 319.111};
  const engine::NativeViewId map = n.createMapView(panel);
  n.setMapRegion(map, engine::MapRegion{{53.47, -2.62}, span, span});
  for (int i = 0; i < 11; ++i) {
    n.addMapMarker(map, {53.40 + 0.02 * i, -2.45 + 0.02 * i, "Notice", "in the list"});
  }
  t.paint();  // the shore of the region read once, as the map's opening frame does
  // The finger goes down in the map and sweeps back and forth, four points a frame.
  double x = 300, y = 160, dx = 4;
  t.eng->input().touch(engine::TouchPhase::Began, x, y, 1);
  for (auto _ : state) {
    if (x > 440 || x < 180) dx = -dx;
    x += dx;
    y += dx / 2;
    t.eng->input().touch(engine::TouchPhase::Moved, x, y, 1);
    t.paint();
  }
  t.eng->input().touch(engine::TouchPhase::Ended, x, y, 1);
  // BREVIO_BENCH_PNG=FILE keeps the last frame, to see what was measured.
  if (const char* png = std::getenv("BREVIO_BENCH_PNG")) cairo_surface_write_to_png(t.surface, png);
}
BENCHMARK(BM_MapPanFrame)->Arg(85)->Arg(1400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* span : {"85", "1400"}) {
    const std::string name = std::string("BM_MapPanFrame/") + span + "/real_time";
    const auto pan = reporter.times.find(name);
    if (pan == reporter.times.end()) continue;
    std::printf("map pan frame at 2048x1536, span %s/100 degrees: %.2f ms (budget %.0f ms)", span,
                pan->second, kBudgetMs);
    if (const auto r = reporter.ratio(name, "BM_EmptyFrame/real_time")) {
      std::printf(", ratio to an empty frame %.2f", *r);
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
