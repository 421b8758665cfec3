#pragma once
// What the news list rows show, the same on both device classes: one row per item from the
// second to the last (the feed's first item is never listed), each with the item's title or
// "No Text".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "news/RssFeed.h"
#include "records/PrintR.h"

namespace brevio {

inline constexpr std::string_view kNewsRowNoTitle = "No Text";

struct NewsRow {
  std::size_t item = 0;  // the item's place in the feed
  std::string title;     // as shown
};

// The rows of a feed's items, in feed order.
[[nodiscard]] std::vector<NewsRow> newsRows(const std::vector<RssItem>& items);

// The item as print_r shows it: its fields by their feed names, absent ones left out.
[[nodiscard]] DumpValue newsItemDump(const RssItem& item);

}  // namespace brevio
