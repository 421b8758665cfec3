// The whole process `brevio --screenshot` (phone, host unreachable, caches from an earlier run)
// against a floor program that only sets up Cairo and Pango, paints one line of text and writes
// a PNG of the same size. The two run alternately, so that a slower moment of the machine falls
// on both; prints each one's median and the median of the pairwise ratios.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_timing.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::timedRun;

const fs::path kBin = BREVIO_BINARY_DIR;
constexpr int kPairs = 101;

}  // namespace

int main() {
  const fs::path tmp = fs::temp_directory_path();
  const fs::path caches = tmp / "brevio-bench-caches";
  fs::remove_all(caches);
  // Host port 1: nothing listens, so the run waits on no network and makes no request.
  const std::vector<std::string> app = {(kBin / "brevio").string(),
                                        "--headless",
                                        "--device",
                                        "phone",
                                        "--caches",
                                        caches.string(),
                                        "--host",
                                        "http://127.0.0.1:1",
                                        "--today",
                                        "2026-12-23",
                                        "--screenshot",
                                        (tmp / "brevio-bench-app.png").string()};
  const std::vector<std::string> floor = {(kBin / "brevio-screenshot-floor").string(), "640", "960",
                                          (tmp / "brevio-bench-floor.png").string()};
  // One run of each first: the app's makes its stores, and both start from a warm page cache.
  if (timedRun(app) < 0 || timedRun(floor) < 0) {
    std::fprintf(stderr, "brevio --screenshot or brevio-screenshot-floor failed\n");
    return 1;
  }
  const auto times = bench::alternate(app, floor, kPairs);
  if (!times) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  fs::remove_all(caches);
  std::printf("%d pairs of runs\n", kPairs);
  std::printf("brevio --screenshot (phone): median %.2f ms\n", median(times->app));
  std::printf("brevio-screenshot-floor 640 960: median %.2f ms\n", median(times->floor));
  std::printf("brevio --screenshot / floor = %.2f (median of pairwise ratios; goal: at most 1.2)\n",
              median(times->ratios));
  return 0;
}
