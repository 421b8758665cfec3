// Scrolling a phone-sized table view of 56-point rows for 120 frames: the cost of a frame must
// not grow with the number of rows (100 vs 10,000), and a painted frame must stay near the floor
// of painting the same visible rectangles and texts with Cairo directly.

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/widgets/TableView.h"
#include "times_reporter.h"

namespace {

constexpr int kFrames = 120;
constexpr double kStep = 4;  // points scrolled per frame
constexpr double kTop = 72, kHeight = 358, kWidth = 320, kRowHeight = 56;
const engine::TextStyle kTitle{"HelveticaNeue-Bold", 16, {0, 0, 0, 1}};
const engine::Color kRowColor{1, 1, 1, 1}, kLineColor{0.87, 0.87, 0.87, 1};

std::string title(std::size_t i) { return "Opportunity number " + std::to_string(i); }

struct Scene {
  explicit Scene(int rows) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brevio-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    const auto profile = *engine::deviceProfile("phone");
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics = engine::computeMetrics(profile.pixelWidth, profile.pixelHeight, false, false);
    parts.cachesDir = dir / "caches";
    parts.resourceDir = dir / "resources";
    eng = std::make_unique<engine::Engine>(parts);
    engine::TableViewOptions o;
    o.top = kTop;
    o.height = kHeight;
    o.onRowRender = [this](const engine::RowRenderEvent& e) {
      auto t = eng->display().newText(&e.row, title(e.index), kTitle);
      t->setAnchorX(0);
      t->setX(20);
      t->setY(e.height / 2);
    };
    table = engine::TableView::create(*eng, nullptr, o);
    for (int i = 0; i < rows; ++i) table->insertRow({kRowHeight, kRowColor, kLineColor, false});
    painter = std::make_unique<engine::Painter>(eng->display());
    const auto& m = eng->display().metrics();
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  }
  ~Scene() {
    cairo_surface_destroy(surface);
    painter.reset();
    table.reset();
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> eng;
  engine::TableViewPtr table;
  std::unique_ptr<engine::Painter> painter;
  cairo_surface_t* surface = nullptr;
};

// The table scrolled and painted, frame by frame.
void BM_TablePaint(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      scene.table->setContentOffset(-kStep * f);
      cairo_t* cr = cairo_create(scene.surface);
      scene.painter->paint(cr);
      cairo_destroy(cr);
    }
    cairo_surface_flush(scene.surface);
  }
  state.counters["frame_us"] =
      benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TablePaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: the same visible rows' rectangles and texts drawn with Cairo and Pango directly.
void BM_CairoFloor(benchmark::State& state) {
  Scene scene(0);  // for the surface and the fonts only
  const auto& m = scene.eng->display().metrics();
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      const double offset = -kStep * f;
      cairo_t* cr = cairo_create(scene.surface);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_paint(cr);
      cairo_scale(cr, m.pixelsPerPointX, m.pixelsPerPointY);
      cairo_rectangle(cr, 0, kTop, kWidth, kHeight);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      const int first = static_cast<int>(-offset / kRowHeight);
      for (int i = first; i < rows; ++i) {
        const double y = kTop + offset + i * kRowHeight;
        if (y >= kTop + kHeight) break;
        cairo_set_source_rgba(cr, kRowColor.r, kRowColor.g, kRowColor.b, kRowColor.a);
        cairo_rectangle(cr, 0, y, kWidth, kRowHeight);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, kLineColor.r, kLineColor.g, kLineColor.b, kLineColor.a);
        cairo_rectangle(cr, 0, y + kRowHeight - 1, kWidth, 1);
        cairo_fill(cr);
        PangoLayout* layout =
            engine::Fonts::instance().layout(title(static_cast<std::size_t>(i)), kTitle);
        pango_cairo_update_layout(cr, layout);
        int pw = 0, ph = 0;
        pango_layout_get_size(layout, &pw, &ph);
        cairo_move_to(cr, 20, y + (kRowHeight - ph / double(PANGO_SCALE)) / 2);
        cairo_set_source_rgb(cr, 0, 0, 0);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
      }
      cairo_destroy(cr);
    }
    cairo_surface_flush(scene.surface);
  }
  state.counters["frame_us"] =
      benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CairoFloor)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  const auto small = t.find("BM_TablePaint/100"), big = t.find("BM_TablePaint/10000");
  const auto floor = t.find("BM_CairoFloor/10000");
  if (small != t.end() && big != t.end()) {
    std::printf("ratio 10000 rows / 100 rows per frame: %.3f (limit 1.2)\n",
                big->second / small->second);
  }
  if (big != t.end() && floor != t.end()) {
    std::printf("ratio painted frame / Cairo floor: %.3f (limit 2.0)\n",
                big->second / floor->second);
  }
  benchmark::Shutdown();
  return 0;
}
