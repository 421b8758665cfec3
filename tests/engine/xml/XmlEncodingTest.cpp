// Feed files in the encoding their XML declaration names: converted to UTF-8 before they are
// read, so that accented letters and curly quotes reach the news as the feed wrote them.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "records/news/RssFeed.h"
#include "engine/xml/XmlEncoding.h"
#include "support/ScratchFolder.h"

namespace {

using brevio::xml::utf8Document;

TEST(XmlEncoding, ConvertsFromTheDeclaredEncoding) {
  struct Case {
    const char* name;
    std::string document;
    std::string expected;
  };
  const Case cases[] = {
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>Caf\xE9 \xD1o\xF1o</t>",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>Caf\u00E9 \u00D1o\u00F1o</t>"},
      {"windows-1252 in single quotes, spaces round the =",
       "<?xml version='1.0' encoding = 'windows-1252'?><t>\x93quoted\x94 \x96 \x80 5</t>",
       "<?xml version='1.0' encoding = 'windows-1252'?><t>\u201Cquoted\u201D \u2013 \u20AC 5</t>"},
      {"lower-case name", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><t>\xE9</t>",
       "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><t>\u00E9</t>"},
      // 0x81 is not a windows-1252 character: it stays as the character with its number.
      {"a byte the encoding does not define",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>a\x81z</t>",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><t>a\u0081z</t>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8Document(c.document), c.expected) << c.name;
  }
}

TEST(XmlEncoding, LeavesTheTextAsItIsWithoutAnEncodingToConvertFrom) {
  const std::string cases[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>Caf\u00E9</t>",
      "<?xml version=\"1.0\" encoding=\"utf8\"?><t>Caf\u00E9</t>",
      "<?xml version=\"1.0\"?><t>Caf\u00E9</t>",
      "<t>no declaration \xE9</t>",
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><t>after a byte order mark</t>",
      // What could be read as ASCII is not UTF-16, whatever the declaration says.
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><t>Caf\u00E9</t>",
      "<?xml version=\"1.0\" encoding=\"no-such-encoding-x\"?><t>\xE9</t>",
      // Only a plain encoding name reaches the converter, never one with options.
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1//IGNORE\"?><t>\xE9</t>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"<t>no end to the declaration \xE9</t>",
      "",
  };
  for (const std::string& c : cases) EXPECT_EQ(utf8Document(c), c) << c;
}

TEST(XmlEncoding, TheRssReaderReadsAWindows1252FeedFileAsUtf8) {
  testsupport::ScratchFolder scratch{"news-encoding"};
  const auto path = scratch.write(
      "storedRSS.rss",
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><rss version=\"2.0\"><channel>"
      "<item><title>It\x92s \x93"
      "Caf\xE9\x94</title><description>&lt;p&gt;\x85&lt;/p&gt;"
      "</description></item></channel></rss>");
  const brevio::FeedResult result = brevio::rss::feed(path);
  const auto* feed = std::get_if<brevio::RssFeed>(&result);
  ASSERT_NE(feed, nullptr);
  ASSERT_EQ(feed->items.size(), 1u);
  EXPECT_EQ(feed->items[0].title(), "It\u2019s \u201CCaf\u00E9\u201D");
  EXPECT_EQ(feed->items[0].description(), "<p>\u2026</p>");
}

}  // namespace
