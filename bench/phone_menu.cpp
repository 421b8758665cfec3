// The phone's main screen: the time from a 500-story feed reply to the first painted frame of
// the category menu, against the floor of its parts measured in the same run (decoding the
// body, the register sync's SQL, painting one frame); and the cost of one frame of a list slide
// against painting a still frame of the same screen.
//
//   brevio-bench-phone_menu   (build with -DCMAKE_BUILD_TYPE=Release)

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "services/feed/StoryDecode.h"
#include "rules/register/StoryRegister.h"
#include "scenes/main/TitlePage.h"

namespace {

namespace fs = std::filesystem;
using engine::Ms;

constexpr int kFeedSize = 500;
constexpr brevio::Today kToday{2026, 12, 23};

// A feed reply of 500 current stories spread over the five categories and ten regions.
std::string feedBody() {
  static const char* letters[] = {"a", "c", "d", "e", "f"};
  std::string body = R"({"response":1,"result":[)";
  for (int i = 0; i < kFeedSize; ++i) {
    if (i) body += ",";
    const std::string day = std::to_string(10 + i % 18);
    body +=
        R"({"id":")" + std::to_string(100000 + i) + R"(","category":")" + letters[i % 5] +
        R"(","title":"Opportunity number )" + std::to_string(i) +
        R"( for artists in the region","text":"Details of the opportunity, with dates, fees and how to apply.",)" +
        R"("published_date":"2026-12-)" + std::to_string(1 + i % 22) + R"( 00:00:00",)" +
        R"("expiry_date":"2027-02-)" + day + R"( 00:00:00","event_date":"2027-01-)" + day +
        R"( 00:00:00","regions":")" + std::to_string(1 + i % 10) +
        R"(","contact_email":"someone@example.org","contact_tel":"0161 496 0000"})";
  }
  return body + "]}";
}

// The app on a phone, headless, with its stores in a fresh caches folder, and a screen to paint.
struct PhoneApp {
  PhoneApp() {
    std::string pattern = (fs::temp_directory_path() / "bench-phone-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    const engine::DeviceProfile profile = *engine::deviceProfile("phone");
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics = engine::computeMetrics(profile.pixelWidth, profile.pixelHeight, false, false);
    parts.cachesDir = dir;
    parts.resourceDir = BREVIO_RESOURCE_DIR;
    engine = std::make_unique<engine::Engine>(parts);
    (void)engine->files().prepareCaches();
    brevio::AppConfig config;
    config.today = kToday;
    config.host = "http://127.0.0.1:1";  // nothing listens: start-up's own download goes nowhere
    config.settings.host = config.host;
    config.settings.storyPageBase = config.host;
    app = std::make_unique<brevio::App>(*engine, config);
    app->start();
    painter = std::make_unique<engine::Painter>(engine->display());
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, profile.pixelWidth, profile.pixelHeight);
    cr = cairo_create(surface);
  }
  ~PhoneApp() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    painter.reset();
    root.reset();
    app.reset();
    engine.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void paint() {
    painter->paint(cr);
    cairo_surface_flush(surface);
  }
  // A main scene on the stage, built from the feed now in the scene manager.
  std::unique_ptr<brevio::PhoneMainScene> buildScene() {
    if (root) root->removeSelf();
    auto scene = std::make_unique<brevio::PhoneMainScene>(app->sceneContext());
    root = scene->build();
    engine->display().stage()->insert(root);
    return scene;
  }

  fs::path dir;
  engine::GroupPtr root;  // the last scene's root group, taken off the stage by the next build
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<brevio::App> app;
  std::unique_ptr<engine::Painter> painter;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
};

PhoneApp& phoneApp() {
  static PhoneApp a;
  return a;
}

const std::string& body() {
  static const std::string b = feedBody();
  return b;
}

// Mean time of one iteration per benchmark, for the ratios printed at the end.
std::map<std::string, double>& means() {
  static std::map<std::string, double> m;
  return m;
}

void record(benchmark::State& state, const std::string& name, double totalNs) {
  if (state.iterations() > 0) means()[name] = totalNs / static_cast<double>(state.iterations());
}

double nsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The register holds the feed's stories already, as on every launch after the first.
void warmRegister(PhoneApp& a) {
  const auto feed = brevio::decodeStoryFeed(body()).feed;
  (void)brevio::syncRegister(a.engine->files(), feed, {kToday.year, kToday.month, kToday.day});
}

void BM_ReplyToFirstMenuFrame(benchmark::State& state) {
  PhoneApp& a = phoneApp();
  warmRegister(a);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    a.app->mavrel().feedState().infoArray = brevio::decodeStoryFeed(body()).feed;
    auto scene = a.buildScene();
    a.paint();
    total += nsSince(start);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  record(state, "full", total);
}

void BM_Floor_Decode(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto decoded = brevio::decodeStoryFeed(body());
    benchmark::DoNotOptimize(decoded);
    total += nsSince(start);
  }
  record(state, "decode", total);
}

void BM_Floor_Sync(benchmark::State& state) {
  PhoneApp& a = phoneApp();
  warmRegister(a);
  const auto feed = brevio::decodeStoryFeed(body()).feed;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto results =
        brevio::syncRegister(a.engine->files(), feed, {kToday.year, kToday.month, kToday.day});
    benchmark::DoNotOptimize(results);
    total += nsSince(start);
  }
  record(state, "sync", total);
}

void BM_Floor_PaintMenuFrame(benchmark::State& state) {
  PhoneApp& a = phoneApp();
  a.app->mavrel().feedState().infoArray = brevio::decodeStoryFeed(body()).feed;
  auto scene = a.buildScene();
  a.paint();  // images and masks loaded once, as they are for the full path after its first run
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    a.paint();
    total += nsSince(start);
  }
  record(state, "paint", total);
}

// One frame of a list sliding in over the menu: the tweens step and the screen is painted.
void BM_ListSlideFrame(benchmark::State& state) {
  PhoneApp& a = phoneApp();
  a.app->mavrel().feedState().infoArray = brevio::decodeStoryFeed(body()).feed;
  auto scene = a.buildScene();
  a.paint();
  double total = 0;
  int framesLeft = 0;
  for (auto _ : state) {
    if (framesLeft == 0) {
      state.PauseTiming();
      scene = a.buildScene();
      scene->createBrevio2(5, brevio::Direction::Right);
      framesLeft = static_cast<int>(brevio::phone::kSlideTime / engine::kFramePeriod);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    a.engine->runtime().advance(engine::kFramePeriod);
    a.paint();
    total += nsSince(start);
    --framesLeft;
  }
  record(state, "slide", total);
}

void BM_StillListFrame(benchmark::State& state) {
  PhoneApp& a = phoneApp();
  auto scene = a.buildScene();
  scene->createBrevio2(5, brevio::Direction::Reload);
  a.engine->runtime().advance(Ms{300});
  a.paint();
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    a.paint();
    total += nsSince(start);
  }
  record(state, "still", total);
}

BENCHMARK(BM_Floor_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Sync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_PaintMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyToFirstMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillListFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& m = means();
  if (m.count("full") && m.count("decode") && m.count("sync") && m.count("paint")) {
    const double floor = m["decode"] + m["sync"] + m["paint"];
    std::printf(
        "reply to first menu frame: %.2f ms; floor (decode %.2f + sync %.2f + paint %.2f)"
        " = %.2f ms; ratio %.2fx (goal: within 2x)\n",
        m["full"] / 1e6, m["decode"] / 1e6, m["sync"] / 1e6, m["paint"] / 1e6, floor / 1e6,
        m["full"] / floor);
  }
  if (m.count("slide") && m.count("still")) {
    std::printf("list slide frame: %.2f ms; still frame %.2f ms; ratio %.2fx\n", m["slide"] / 1e6,
                m["still"] / 1e6, m["slide"] / m["still"]);
  }
  return 0;
}
