// Fuzzes the RSS reader through its real entry: the bytes are written to a file that `feed`
// reads, as the news list's cached copy would be.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "records/news/RssFeed.h"

namespace {

const std::filesystem::path& inputFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("brevio-fuzz-rss-" + std::to_string(::getpid()));
  return file;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const brevio::FeedResult result = brevio::rss::feed(inputFile());
  if (const auto* feed = std::get_if<brevio::RssFeed>(&result)) {
    std::size_t total = 0;
    for (const brevio::RssItem& item : feed->items) {
      total += item.title().value_or("").size() + item.link().value_or("").size() +
               item.description().value_or("").size() + item.enclosures().size() +
               item.thumbnail().size();
    }
    // Values and attributes come from distinct stretches of the input, never longer decoded.
    check(feed->items.size() <= size / 6);
    check(total <= size);
  } else if (const auto* missing = std::get_if<brevio::FeedMissing>(&result)) {
    check(*missing == brevio::FeedMissing::noChannel);
  }
  return 0;
}
