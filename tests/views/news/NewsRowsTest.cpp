// The news list's rows: from the feed's second item on, in feed order, "No Text" for an item
// without a title.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "views/news/NewsArticleView.h"
#include "views/news/NewsRows.h"

namespace {

using brevio::newsRows;
using brevio::RssItem;

RssItem titled(std::optional<std::string> title) {
  RssItem::Texts item;
  item.title = std::move(title);
  return RssItem(std::move(item));
}

TEST(NewsRows, FromTheSecondItemInFeedOrderWithNoTextForAnUntitledOne) {
  struct Case {
    const char* name;
    std::vector<RssItem> items;
    std::vector<std::string> titles;
    std::vector<std::size_t> places;
  };
  const Case cases[] = {
      {"five items",
       {titled("a"), titled("b"), titled("c"), titled("d"), titled("e")},
       {"b", "c", "d", "e"},
       {1, 2, 3, 4}},
      {"untitled", {titled("a"), titled(std::nullopt), titled("c")}, {"No Text", "c"}, {1, 2}},
      {"untitled first item is never listed", {titled(std::nullopt), titled("b")}, {"b"}, {1}},
      // "&#233;" reaches the item as the single byte E9: the row shows it as an "é".
      {"a byte left from a numeric reference",
       {titled("a"), titled("Caf\xE9 \xA9 2026"), titled("Caf\u00E9")},
       {"Caf\u00E9 \u00A9 2026", "Caf\u00E9"},
       {1, 2}},
      // Values on their own indented lines, as many feed generators write them.
      {"pretty printed",
       {titled("a"), titled("\n    Pretty printed title 2\n  "), titled(" \t\r\nc\r\n")},
       {"Pretty printed title 2", "c"},
       {1, 2}},
      {"entities",
       {titled("a"), titled("Entities in title &pound;&#8364;&#x20AC;"), titled("<b>c</b>")},
       {"Entities in title \u00A3\u20AC\u20AC", "<b>c</b>"},
       {1, 2}},
      {"one item", {titled("a")}, {}, {}},
      {"none", {}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto rows = newsRows(c.items);
    std::vector<std::string> titles;
    std::vector<std::size_t> places;
    for (const auto& r : rows) {
      titles.push_back(r.title);
      places.push_back(r.item);
    }
    EXPECT_EQ(titles, c.titles) << c.name;
    EXPECT_EQ(places, c.places) << c.name;
  }
}

TEST(NewsArticleTexts, IndentedValuesAreTrimmedAndTitleEntitiesDecoded) {
  RssItem::Texts item;
  item.title = "\n    pretty printed title\n  ";
  item.description = "\n    <p>The text.</p>\n  ";
  item.link = "\n    https://example.org/00000000n/2\n  ";
  const brevio::NewsArticleTexts texts = brevio::newsArticleTexts(RssItem(std::move(item)), 12);
  EXPECT_EQ(texts.heading, "Pretty printed title\n\n") << "one line, its first letter raised";
  EXPECT_EQ(texts.headerTitle, "PRETTY PRINT...");
  EXPECT_EQ(texts.body, "The text.");
  EXPECT_EQ(texts.buttonLink, "https://example.org/quenwick/n/2");

  RssItem::Texts entities;
  entities.title = "Entities in title &pound; and &#xE9;t&#233;";
  const brevio::NewsArticleTexts decoded = brevio::newsArticleTexts(RssItem(std::move(entities)), 28);
  EXPECT_EQ(decoded.heading, "Entities in title \u00A3 and \u00E9t\u00E9\n\n");
  EXPECT_EQ(decoded.headerTitle, "ENTITIES IN TITLE \u00A3 AND \u00E9T\u00E9...");

  RssItem::Texts spaced;
  spaced.title = "\n  none\n";
  spaced.description = "\n    none\n  ";
  const brevio::NewsArticleTexts fallback = brevio::newsArticleTexts(RssItem(std::move(spaced)), 12);
  EXPECT_EQ(fallback.heading, "No Title\n\n");
  EXPECT_EQ(fallback.body, "Im sorry, but this item has no text.");
  EXPECT_EQ(fallback.buttonLink, std::nullopt);
}

TEST(NewsRows, ThePrintedItemNamesItsFieldsAndLeavesAbsentOnesOut) {
  RssItem::Texts item;
  item.title = "T";
  item.link = "http://x/00000000a";
  item.dc_creator = "V";
  item.enclosures = {{{"url", "http://x/a.mp3"}}};
  const auto lines = brevio::printRLines(brevio::newsItemDump(RssItem(item)));
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("  [title] => \"T\""));
  EXPECT_TRUE(has("  [link] => \"http://x/00000000a\""));
  EXPECT_TRUE(has("  [dc:creator] => \"V\""));
  // The enclosure's attributes, nested under the item.
  const bool enclosure = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("[url] => \"http://x/a.mp3\"") != std::string::npos && l.rfind("    ", 0) == 0;
  });
  EXPECT_TRUE(enclosure);
  for (const auto& l : lines) EXPECT_EQ(l.find("[description]"), std::string::npos) << l;
}

}  // namespace
