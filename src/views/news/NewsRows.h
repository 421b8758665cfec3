#pragma once
// What the news list rows show, the same on both device classes: one row per item from the
// second to the last (the feed's first item is never listed), each with the item's title or
// "No Text".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/news/RssFeed.h"
#include "records/common/PrintR.h"

namespace brevio {

inline constexpr std::string_view kNewsRowNoTitle = "No Text";

struct NewsRow {
  std::size_t item = 0;  // the item's place in the feed
  std::string title;     // as shown
};

// A field as the news views show it, without the white space around it (a feed may put each
// value on its own indented lines), in valid UTF-8: a byte that no well-formed sequence holds
// (the XML reader writes a numeric reference up to FF as that single byte) is the character with
// that number, "&#233;" an "é", as brevio-rss prints it; text drawn as it is would show a
// replacement mark there instead.
[[nodiscard]] std::optional<std::string> shownText(const std::optional<std::string>& field);

// A title as the rows and the article's heading show it: the shown text with its entities
// decoded as the article's text decodes them.
[[nodiscard]] std::optional<std::string> shownTitle(const std::optional<std::string>& title);

// The rows of a feed's items, in feed order.
[[nodiscard]] std::vector<NewsRow> newsRows(const std::vector<RssItem>& items);

// The item as print_r shows it: its fields by their feed names, absent ones left out.
[[nodiscard]] DumpValue newsItemDump(const RssItem& item);

}  // namespace brevio
