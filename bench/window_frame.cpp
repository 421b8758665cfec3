// One frame of a list slide on the stretched iPad3 (2048 x 1536) in the SDL window, the texture
// upload and the present included (frames put without waiting count once the server said it
// has the last one), against painting the same frame headless, in the same run. Each is run
// three times, the runs of the three benchmarks interleaved, and the ratio printed is the
// median of the three runs' ratios: on a shared machine one run's ratio wanders by a few tenths.
// Without a display the program runs itself again under Xvfb (xvfb-run), on a screen large
// enough for the window to show the frame unscaled.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/widgets/TableView.h"
#include "engine/window/ShmPresenter.h"
#include "engine/window/Window.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 16;
constexpr int kRows = 40;

fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "brevio-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// The tablet3 screen with a list of image-backed rows, in a window.
class WindowList {
 public:
  WindowList() : dir_(scratch()) {
    const auto profile = *engine::deviceProfile("tablet3");
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics =
        engine::computeMetrics(profile.pixelWidth, profile.pixelHeight, profile.landscape, false);
    parts.cachesDir = dir_ / "caches";
    parts.resourceDir = BREVIO_RESOURCE_DIR;
    parts.clock = engine::ClockKind::Real;
    // Frames are measured as painted and shown, not as paced by the display's refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto opened = engine::Window::open(parts.metrics, "Brevio bench");
    if (auto* why = std::get_if<std::string>(&opened)) {
      std::fprintf(stderr, "window_frame: %s\n", why->c_str());
      std::exit(1);
    }
    window_ = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
    eng_ = std::make_unique<engine::Engine>(parts, window_->services());
    (void)eng_->files().prepareCaches();
    window_->attach(*eng_);

    const auto& m = eng_->display().metrics();
    engine::TableViewOptions o;
    o.width = m.contentWidth;
    o.height = m.contentHeight;
    engine::Engine* e = eng_.get();
    o.onRowRender = [e](const engine::RowRenderEvent& ev) {
      auto& d = e->display();
      auto ground = d.newImage(&ev.row, "images/locRects2.png", 240, ev.height);
      ground->setAnchor(0, 0);
      ground->setX(120);
      auto t = d.newText(&ev.row, "Opportunity number " + std::to_string(ev.index),
                         engine::TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
      t->setAnchorX(0);
      t->setX(132);
      t->setY(ev.height / 2);
      auto arrow = d.newImage(&ev.row, "images/arrow.png", 6, 6);
      arrow->setX(345);
      arrow->setY(ev.height / 2);
    };
    table_ = engine::TableView::create(*eng_, nullptr, o);
    for (int i = 0; i < kRows; ++i)
      table_->insertRow({22, {1, 1, 1, 1}, {0.87, 0.87, 0.87, 1}, false});
    headless_ = std::make_unique<engine::Painter>(eng_->display());
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  }
  ~WindowList() {
    cairo_surface_destroy(surface_);
    headless_.reset();
    table_->removeSelf();
    table_.reset();
    eng_.reset();
    window_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The list at frame f of its slide in from the right.
  void place(int f) {
    table_->setX(eng_->display().metrics().contentWidth * (1 - (f + 1) / double(kFrames)));
    eng_->runtime().noteChange();
  }
  void windowFrame(int f) {
    place(f);
    window_->turn();
  }
  void headlessFrame(int f) {
    place(f);
    cairo_t* cr = cairo_create(surface_);
    engine::paintScreen(cr, *headless_, eng_->native(), eng_->runtime().now(), "9:41");
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  // What each frame of the slide sends to the display, from one slide in the window: the
  // rectangles put and what was copied along.
  struct Shown {
    std::vector<SDL_Rect> rects;
    engine::Window::Moved moved;
  };
  std::vector<Shown> slideDamage() {
    std::vector<Shown> out;
    for (int f = 0; f < kFrames; ++f) {
      windowFrame(f);
      out.push_back({window_->lastShown(), window_->lastMoved()});
    }
    return out;
  }
  // The share of the screen whose pixels differ between frame f - 1 and frame f of the slide,
  // both painted headless: what a frame must send at least.
  double changedShare(int f) {
    const auto& m = eng_->display().metrics();
    cairo_surface_t* before =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
    headlessFrame(f - 1);
    cairo_t* cr = cairo_create(before);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(before);
    headlessFrame(f);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* a = cairo_image_surface_get_data(before);
    const unsigned char* b = cairo_image_surface_get_data(surface_);
    double differing = 0;
    for (int y = 0; y < m.pixelHeight; ++y) {
      const auto* ra = reinterpret_cast<const std::uint32_t*>(a + y * stride);
      const auto* rb = reinterpret_cast<const std::uint32_t*>(b + y * stride);
      for (int x = 0; x < m.pixelWidth; ++x) differing += ((ra[x] ^ rb[x]) & 0xFFFFFFu) != 0;
    }
    cairo_surface_destroy(before);
    return differing / (static_cast<double>(m.pixelWidth) * m.pixelHeight);
  }
  // Sends a frame's rectangles to the display again, and copies along what it copied, without
  // painting.
  void showOnly(const Shown& shown) { window_->showAgain(shown.rects, shown.moved); }
  // Waits until the display has taken every frame sent: a frame counts once its pixels are
  // the server's.
  void finishShowing() { window_->finishShowing(); }
  // Pixels copied into shared segments and frames that waited for one, so far.
  [[nodiscard]] double copied() const {
    const auto* shm = window_->sharedSegments();
    return shm ? static_cast<double>(shm->copiedPixels()) : 0;
  }
  [[nodiscard]] double waits() const {
    const auto* shm = window_->sharedSegments();
    return shm ? static_cast<double>(shm->waits()) : 0;
  }
  [[nodiscard]] const char* showing() const {
    switch (window_->showing()) {
      case engine::Window::Showing::SharedSegments:
        return "shared segments";
      case engine::Window::Showing::WindowSurface:
        return "window surface";
      case engine::Window::Showing::Texture:
        return "texture";
    }
    return "?";
  }
  [[nodiscard]] std::uint64_t paints() const { return window_->paintCount(); }
  // Pixels copied along from the frame before instead of painted, so far.
  [[nodiscard]] double moved() const { return static_cast<double>(window_->movedPixels()); }

 private:
  fs::path dir_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> eng_;
  std::shared_ptr<engine::TableView> table_;
  std::unique_ptr<engine::Painter> headless_;
  cairo_surface_t* surface_ = nullptr;
};

WindowList& bench() {
  static WindowList list;
  return list;
}

void perFrame(benchmark::State& state) {
  state.counters["frame_us"] =
      benchmark::Counter(kFrames * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WindowListSlide(benchmark::State& state) {
  WindowList& b = bench();
  const std::uint64_t before = b.paints();
  const double copiedBefore = b.copied(), waitsBefore = b.waits(), movedBefore = b.moved();
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) b.windowFrame(f);
    b.finishShowing();
  }
  state.SetLabel(b.showing());
  const auto profile = *engine::deviceProfile("tablet3");
  const double frames = kFrames * static_cast<double>(state.iterations());
  state.counters["copied"] =
      (b.copied() - copiedBefore) / frames / (profile.pixelWidth * profile.pixelHeight);
  state.counters["waits"] = (b.waits() - waitsBefore) / frames;
  state.counters["moved"] =
      (b.moved() - movedBefore) / frames / (profile.pixelWidth * profile.pixelHeight);
  if (b.paints() - before < static_cast<std::uint64_t>(kFrames * state.iterations()))
    state.SkipWithError("frames not painted");
  perFrame(state);
}
constexpr int kRuns = 3;

BENCHMARK(BM_WindowListSlide)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRuns);

void BM_HeadlessListSlide(benchmark::State& state) {
  WindowList& b = bench();
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) b.headlessFrame(f);
  }
  perFrame(state);
}
BENCHMARK(BM_HeadlessListSlide)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRuns);

// The floor under the window's frame: the display taking the same rectangles of the same
// frames and copying the same pixels along, with nothing painted (through shared segments:
// copied into one and put, the last completion waited for).
void BM_WindowShowOnly(benchmark::State& state) {
  WindowList& b = bench();
  const auto damage = b.slideDamage();
  for (auto _ : state) {
    for (const auto& shown : damage) b.showOnly(shown);
    b.finishShowing();
  }
  perFrame(state);
  // How much of the screen a frame shows, and in how many rectangles.
  double pixels = 0, count = 0;
  for (const auto& shown : damage) {
    count += static_cast<double>(shown.rects.size());
    for (const SDL_Rect& r : shown.rects) pixels += static_cast<double>(r.w) * r.h;
  }
  const auto profile = *engine::deviceProfile("tablet3");
  state.counters["screens"] = pixels / kFrames / (profile.pixelWidth * profile.pixelHeight);
  state.counters["rects"] = count / kFrames;
}
BENCHMARK(BM_WindowShowOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRuns);

// Each run's time a frame, by benchmark, in the order the runs ended.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
      if (auto it = r.counters.find("frame_us"); it != r.counters.end())
        perFrame[r.run_name.function_name].push_back(it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::vector<double>> perFrame;
};

// "a / b" for each run, the i-th run of `a` against the i-th of `b`, and their median; false
// when either has not run as often as the other.
bool printRatios(const char* what, const std::vector<double>& a, const std::vector<double>& b,
                 const char* goal) {
  if (a.empty() || a.size() != b.size()) return false;
  std::vector<double> ratios;
  std::printf("%s, each run:", what);
  for (std::size_t i = 0; i < a.size(); ++i) {
    ratios.push_back(a[i] / b[i]);
    std::printf(" %.3f", ratios.back());
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("; median %.3f%s\n", ratios[ratios.size() / 2], goal);
  return true;
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d != nullptr && *d != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (!haveDisplay() && std::getenv("BREVIO_BENCH_UNDER_XVFB") == nullptr) {
    // A private server with its own authority file in a folder of ours.
    const fs::path dir = scratch();
    std::string command = "BREVIO_BENCH_UNDER_XVFB=1 xvfb-run -a -f " +
                          quoted((dir / "Xauthority").string()) + " -s '-screen 0 2560x1600x24'";
    for (int i = 0; i < argc; ++i) command += " " + quoted(argv[i]);
    const int status = std::system(command.c_str());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return status == 0 ? 0 : 1;
  }
  // The runs of the three benchmarks taken in turn, so that a slow spell of the machine falls on
  // all of them rather than on one benchmark's runs (a flag given on the command line wins).
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& fr = reporter.perFrame;
  printRatios("ratio window frame / headless frame", fr["BM_WindowListSlide"],
              fr["BM_HeadlessListSlide"], " (goal 1.4)");
  printRatios("floor, showing the same rectangles unpainted / headless frame",
              fr["BM_WindowShowOnly"], fr["BM_HeadlessListSlide"], "");
  // What the window sends against what changed, frame by frame of one slide.
  {
    WindowList& b = bench();
    const auto damage = b.slideDamage();
    const auto profile = *engine::deviceProfile("tablet3");
    const double screen = static_cast<double>(profile.pixelWidth) * profile.pixelHeight;
    double sentSum = 0, changedSum = 0, movedSum = 0;
    for (int f = 1; f < kFrames; ++f) {
      double sent = 0, along = 0;
      const auto& shown = damage[static_cast<std::size_t>(f)];
      for (const SDL_Rect& r : shown.rects) sent += static_cast<double>(r.w) * r.h;
      for (const SDL_Rect& r : shown.moved.rects) along += static_cast<double>(r.w) * r.h;
      sent /= screen;
      along /= screen;
      const double changed = b.changedShare(f);
      sentSum += sent;
      changedSum += changed;
      movedSum += along;
      if (f == kFrames / 2) {
        std::printf("frame %d: %.3f of the screen sent, %.3f changed, %.3f copied along\n", f,
                    sent, changed, along);
      }
    }
    std::printf(
        "frames 1-%d on average: %.3f of the screen sent, %.3f changed, %.3f copied along\n",
        kFrames - 1, sentSum / (kFrames - 1), changedSum / (kFrames - 1),
        movedSum / (kFrames - 1));
  }
  benchmark::Shutdown();
  return 0;
}
