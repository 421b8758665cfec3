// The whole process `brevio --screenshot` against a floor program that only sets up Cairo and
// Pango, paints one line of text and writes a PNG of the same size, both run in this benchmark.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path kBin = BREVIO_BINARY_DIR;

void BM_FloorProcess(benchmark::State& state) {
  const fs::path png = fs::temp_directory_path() / "brevio-bench-floor.png";
  for (auto _ : state) {
    if (run({(kBin / "brevio-screenshot-floor").string(), "640", "960", png.string()}) != 0) {
      state.SkipWithError("the floor program failed");
      return;
    }
  }
}
BENCHMARK(BM_FloorProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BrevioScreenshot(benchmark::State& state) {
  const fs::path png = fs::temp_directory_path() / "brevio-bench-app.png";
  const fs::path caches = fs::temp_directory_path() / "brevio-bench-caches";
  for (auto _ : state) {
    // Host port 1: nothing listens, so the run does not wait on any network.
    if (run({(kBin / "brevio").string(), "--headless", "--device", "phone", "--caches",
             caches.string(), "--host", "http://127.0.0.1:1", "--today", "2026-12-23",
             "--screenshot", png.string()}) != 0) {
      state.SkipWithError("brevio --screenshot failed");
      return;
    }
  }
  fs::remove_all(caches);
}
BENCHMARK(BM_BrevioScreenshot)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the ratio of the two runs' mean times once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      const double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("Floor") != std::string::npos) floor_ = ns;
      if (r.benchmark_name().find("Brevio") != std::string::npos) app_ = ns;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (floor_ > 0 && app_ > 0) {
      std::printf("brevio --screenshot / floor = %.2f (goal: under 1.5)\n", app_ / floor_);
    }
  }

 private:
  double floor_ = 0, app_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
