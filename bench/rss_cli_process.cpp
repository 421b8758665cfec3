// The whole process `brevio-rss FILE` (reading, parsing, the feed record, the JSON written out)
// against a floor program that only loads the same file with pugixml, on the benchmarks' 10 MB
// of real items. The two run alternately, so that a slower moment of the machine falls on both;
// prints each one's median and the median of the pairwise ratios. Then the memory of the two on
// 10 MB of empty items (<item/>, where the records weigh most beside the document): each
// process's peak resident set, and what the feed record takes per item beyond the document,
// measured in this process.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <malloc.h>

#include <memory>
#include <optional>

#include "engine/xml/XmlParser.h"
#include "process_timing.h"
#include "records/news/RssFeed.h"

#include "real_items_document.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::timedRun;

const fs::path kBin = BREVIO_BINARY_DIR;
constexpr int kPairs = 41;
constexpr int kMemoryRuns = 3;

// 10 MB of a channel of empty items.
std::string emptyItemsDocument() {
  const std::string head = "<rss version=\"2.0\"><channel><title>t</title>";
  const std::string tail = "</channel></rss>";
  constexpr std::size_t kBytes = 10u * 1024u * 1024u;
  std::string text = head;
  text.reserve(kBytes);
  while (text.size() + 7 + tail.size() <= kBytes) text += "<item/>";
  return text + tail;
}

// The bytes in use on the heap, those of large blocks that malloc maps on their own too.
std::size_t heapInUse() {
  const auto info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The heap bytes per item that the feed record of `text` takes beyond its document, and the
// number of items; nullopt when the text gives no feed.
std::optional<std::pair<double, std::size_t>> recordBytesPerItem(const std::string& text) {
  brevio::XmlResult parsed = brevio::newParser().ParseXmlText(text);
  if (!std::holds_alternative<brevio::XmlDocument>(parsed)) return std::nullopt;
  auto document =
      std::make_shared<const brevio::XmlDocument>(std::get<brevio::XmlDocument>(std::move(parsed)));
  const std::size_t before = heapInUse();
  const std::optional<brevio::RssFeed> feed = brevio::rss::feedFromDocument(document);
  const std::size_t after = heapInUse();
  if (!feed || feed->items.empty()) return std::nullopt;
  return std::pair{static_cast<double>(after - before) / static_cast<double>(feed->items.size()),
                   feed->items.size()};
}

// The smallest peak of `runs` runs, in kilobytes; negative when a run failed.
long peakKilobytes(const std::vector<std::string>& args, int runs) {
  long least = -1;
  for (int i = 0; i < runs; ++i) {
    const auto run = bench::runProcess(args);
    if (!run) return -1;
    if (least < 0 || run->peakKilobytes < least) least = run->peakKilobytes;
  }
  return least;
}

}  // namespace

int main() {
  // The memory first: a program started with posix_spawn counts in its peak the resident set of
  // this process at the start (the two share it until the exec), so these run while this one is
  // still small.
  const fs::path empty = fs::temp_directory_path() / "brevio-bench-rss-empty-items.xml";
  const std::string emptyText = emptyItemsDocument();
  if (!engine::Files::writeAtomic(empty, emptyText, false)) {
    std::fprintf(stderr, "cannot write %s\n", empty.c_str());
    return 1;
  }
  const long appPeak = peakKilobytes({(kBin / "brevio-rss").string(), empty.string()}, kMemoryRuns);
  const long floorPeak =
      peakKilobytes({(kBin / "brevio-rss-floor").string(), empty.string()}, kMemoryRuns);
  if (appPeak < 0 || floorPeak < 0) {
    std::fprintf(stderr, "brevio-rss or brevio-rss-floor failed on %s\n", empty.c_str());
    return 1;
  }
  const auto perItem = recordBytesPerItem(emptyText);
  if (!perItem) {
    std::fprintf(stderr, "no feed in %s\n", empty.c_str());
    return 1;
  }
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

  std::printf("document: %s, %zu bytes, %zu empty items\n", empty.c_str(), emptyText.size(),
              perItem->second);
  std::printf("feed record beyond the document: %.1f bytes per item (goal: at most 64)\n",
              perItem->first);
  std::printf(
      "peak resident set, least of %d runs: brevio-rss %ld kB, brevio-rss-floor (pugixml) "
      "%ld kB\n",
      kMemoryRuns, appPeak, floorPeak);
  std::printf("ratio of peaks brevio-rss / floor = %.2f (goal: at most 2)\n",
              static_cast<double>(appPeak) / static_cast<double>(floorPeak));
  return 0;
}
