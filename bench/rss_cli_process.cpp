// The whole process `brevio-rss FILE` (reading, parsing, the feed record, the JSON written out)
// against a floor program that only loads the same file with pugixml, on the benchmarks' 10 MB
// of real items. The two run alternately, so that a slower moment of the machine falls on both;
// prints each one's median and the median of the pairwise ratios.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_timing.h"

#include "real_items_document.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::timedRun;

const fs::path kBin = BREVIO_BINARY_DIR;
constexpr int kPairs = 41;

}  // namespace

int main() {
  const fs::path file = fs::temp_directory_path() / "brevio-bench-rss-10mb.xml";
  if (!engine::Files::writeAtomic(file, bench::document(), false)) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }
  const std::vector<std::string> app = {(kBin / "brevio-rss").string(), file.string()};
  const std::vector<std::string> floor = {(kBin / "brevio-rss-floor").string(), file.string()};
  // One run of each first, so that both start from a warm page cache.
  if (timedRun(app) < 0 || timedRun(floor) < 0) {
    std::fprintf(stderr, "brevio-rss or brevio-rss-floor failed on %s\n", file.c_str());
    return 1;
  }
  const auto times = bench::alternate(app, floor, kPairs);
  if (!times) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::printf("document: %s, %zu bytes, %d pairs of runs\n", file.c_str(), bench::document().size(),
              kPairs);
  std::printf("brevio-rss FILE: median %.2f ms\n", median(times->app));
  std::printf("brevio-rss-floor FILE (pugixml load_file): median %.2f ms\n", median(times->floor));
  std::printf("ratio brevio-rss / floor = %.2f (median of pairwise ratios; goal: at most 2)\n",
              median(times->ratios));
  return 0;
}
