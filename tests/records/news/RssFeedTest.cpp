// The RSS reader: the channel's fields, its items, and what it returns without a feed.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "records/news/RssFeed.h"
#include "engine/xml/XmlParser.h"
#include "support/ScratchFolder.h"

namespace {

using brevio::FeedMissing;
using brevio::FeedResult;
using brevio::RssFeed;
using brevio::RssItem;
using brevio::XmlDocument;
using brevio::XmlError;
using brevio::XmlTable;

// The feed record of a document text; fails the test when there is none.
RssFeed feedOf(const std::string& xml) {
  brevio::XmlResult parsed = brevio::newParser().ParseXmlText(xml);
  if (!std::holds_alternative<XmlDocument>(parsed)) {
    ADD_FAILURE() << "does not parse: " << xml;
    return {};
  }
  std::optional<RssFeed> feed = brevio::rss::feedFromDocument(
      std::make_shared<const XmlDocument>(std::get<XmlDocument>(std::move(parsed))));
  if (!feed) {
    ADD_FAILURE() << "no channel: " << xml;
    return {};
  }
  return *feed;
}

std::string channel(const std::string& inner) {
  return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>" + inner + "</channel></rss>";
}

std::string itemIn(const std::string& inner) { return channel("<item>" + inner + "</item>"); }

RssItem onlyItem(const std::string& inner) {
  const RssFeed feed = feedOf(itemIn(inner));
  if (feed.items.size() != 1) {
    ADD_FAILURE() << "expected one item in " << inner;
    return {};
  }
  return feed.items.front();
}

struct FieldCase {
  const char* element;
  std::optional<std::string> (RssItem::*field)() const;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.element; }

class ItemField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ItemField, TakesTheValueOfItsElement) {
  const std::string name = GetParam().element;
  const RssItem item = onlyItem("<" + name + ">v &amp; w</" + name + "><other>x</other>");
  EXPECT_EQ((item.*GetParam().field)(), std::optional<std::string>("v & w")) << name;
  // Every other field stays absent.
  for (const FieldCase& other :
       std::initializer_list<FieldCase>{{"title", &RssItem::title},
                                        {"link", &RssItem::link},
                                        {"pubDate", &RssItem::pubDate},
                                        {"description", &RssItem::description},
                                        {"author", &RssItem::author},
                                        {"comments", &RssItem::comments},
                                        {"source", &RssItem::source},
                                        {"guid", &RssItem::guid},
                                        {"dc:creator", &RssItem::dc_creator},
                                        {"content:encoded", &RssItem::content_encoded}}) {
    if (other.field != GetParam().field) {
      EXPECT_FALSE((item.*other.field)()) << other.element << " set by " << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ItemField,
    ::testing::Values(FieldCase{"title", &RssItem::title}, FieldCase{"link", &RssItem::link},
                      FieldCase{"pubDate", &RssItem::pubDate},
                      FieldCase{"description", &RssItem::description},
                      FieldCase{"author", &RssItem::author},
                      FieldCase{"comments", &RssItem::comments},
                      FieldCase{"source", &RssItem::source}, FieldCase{"guid", &RssItem::guid},
                      FieldCase{"dc:creator", &RssItem::dc_creator},
                      FieldCase{"content:encoded", &RssItem::content_encoded}));

struct ChannelCase {
  const char* element;
  std::optional<std::string> RssFeed::*field;
};
void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.element; }

class ChannelField : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ChannelField, TakesTheValueOfItsElement) {
  const std::string name = GetParam().element;
  const RssFeed feed = feedOf(channel("<" + name + "><![CDATA[c <d>]]></" + name + ">"));
  EXPECT_EQ(feed.*GetParam().field, std::optional<std::string>("c <d>")) << name;
  EXPECT_TRUE(feed.items.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, ChannelField,
                         ::testing::Values(ChannelCase{"title", &RssFeed::title},
                                           ChannelCase{"link", &RssFeed::link},
                                           ChannelCase{"description", &RssFeed::description},
                                           ChannelCase{"lastBuildDate", &RssFeed::lastBuildDate},
                                           ChannelCase{"language", &RssFeed::language},
                                           ChannelCase{"generator", &RssFeed::generator},
                                           ChannelCase{"pubDate", &RssFeed::pubDate},
                                           ChannelCase{"ttl", &RssFeed::ttl},
                                           ChannelCase{"managingEditor", &RssFeed::managingEditor},
                                           ChannelCase{"webMaster", &RssFeed::webMaster},
                                           ChannelCase{"image", &RssFeed::image},
                                           ChannelCase{"rating", &RssFeed::rating}));

TEST(RssFeed, ReadsAChannelWithItsItemsInOrder) {
  const RssFeed feed =
      feedOf(channel("<title>News</title><sy:updatePeriod>hourly</sy:updatePeriod>"
                     "<sy:updateFrequency>2</sy:updateFrequency>"
                     "<item><title>One</title><link>http://a/1</link></item>"
                     "<item><title>Two</title></item><copyright>c</copyright>"
                     "<item><link>http://a/3</link></item>"));
  EXPECT_EQ(feed.title, "News");
  EXPECT_EQ(feed.sy.updatePeriod, "hourly");
  EXPECT_EQ(feed.sy.updateFrequency, "2");
  ASSERT_EQ(feed.items.size(), 3u);
  EXPECT_EQ(feed.items[0].title(), "One");
  EXPECT_EQ(feed.items[0].link(), "http://a/1");
  EXPECT_EQ(feed.items[1].title(), "Two");
  EXPECT_FALSE(feed.items[1].link());
  EXPECT_FALSE(feed.items[2].title());
  EXPECT_EQ(feed.items[2].link(), "http://a/3");
  EXPECT_FALSE(feed.link);
}

TEST(RssFeed, LeavesSyEmptyWithoutItsElements) {
  const RssFeed feed = feedOf(channel("<title>t</title>"));
  EXPECT_EQ(feed.sy, brevio::RssSy{});
}

TEST(RssFeed, TheLastElementOfANameCounts) {
  const RssFeed feed =
      feedOf(channel("<title>first</title><title>second</title><ttl>5</ttl><ttl/>"
                     "<item><guid>a</guid><guid>b</guid><title>x</title><title></title></item>"));
  EXPECT_EQ(feed.title, "second");
  EXPECT_FALSE(feed.ttl) << "the last ttl holds no text";
  ASSERT_EQ(feed.items.size(), 1u);
  EXPECT_EQ(feed.items[0].guid(), "b");
  EXPECT_FALSE(feed.items[0].title());
}

TEST(RssFeed, CollectsEnclosuresInOrder) {
  const RssItem item = onlyItem(
      "<enclosure url=\"http://a/1.mp3\" length=\"1\" type=\"audio/mpeg\"/>"
      "<title>t</title><enclosure url='http://a/2.mp3'/>");
  ASSERT_EQ(item.enclosures().size(), 2u);
  EXPECT_EQ(item.enclosures()[0],
            (XmlTable{{"url", "http://a/1.mp3"}, {"length", "1"}, {"type", "audio/mpeg"}}));
  EXPECT_EQ(item.enclosures()[1], (XmlTable{{"url", "http://a/2.mp3"}}));
  EXPECT_TRUE(item.thumbnail().empty());
}

TEST(RssFeed, TheLaterOfThumbnailAndImageGivesTheThumbnail) {
  EXPECT_EQ(onlyItem("<media:thumbnail url='t'/><image url='i' width='3'/>").thumbnail(),
            (XmlTable{{"url", "i"}, {"width", "3"}}));
  EXPECT_EQ(onlyItem("<image url='i'/><media:thumbnail url='t'/>").thumbnail(),
            (XmlTable{{"url", "t"}}));
}

TEST(RssFeed, AnItemWithoutThumbnailOrEnclosureHasEmptyOnes) {
  const RssItem item = onlyItem("<title>t</title>");
  EXPECT_TRUE(item.thumbnail().empty());
  EXPECT_TRUE(item.enclosures().empty());
}

TEST(RssFeed, TakesTheRootsFirstChildAsTheChannel) {
  const RssFeed feed = feedOf(
      "<rss><head><item><title>in head</title></item></head>"
      "<channel><item><title>in channel</title></item></channel></rss>");
  ASSERT_EQ(feed.items.size(), 1u);
  EXPECT_EQ(feed.items[0].title(), "in head");
}

TEST(RssFeed, ReadsOnlyTheChannelsOwnChildren) {
  const RssFeed feed = feedOf(channel("<group><item><title>nested</title></item></group>"));
  EXPECT_TRUE(feed.items.empty());
  EXPECT_FALSE(feed.title);
}

class FeedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    oldSink = engine::setConsoleSink([this](std::string_view line) { console.emplace_back(line); });
  }
  void TearDown() override { engine::setConsoleSink(oldSink); }

  testsupport::ScratchFolder scratch{"news"};
  std::vector<std::string> console;
  std::function<void(std::string_view)> oldSink;
};

TEST_F(FeedFile, ReadsTheFile) {
  const auto path = scratch.write("storedRSS.rss", itemIn("<title>From a file</title>"));
  const FeedResult result = brevio::rss::feed(path);
  ASSERT_TRUE(std::holds_alternative<RssFeed>(result));
  ASSERT_EQ(std::get<RssFeed>(result).items.size(), 1u);
  EXPECT_EQ(std::get<RssFeed>(result).items[0].title(), "From a file");
  EXPECT_TRUE(console.empty());
}

TEST_F(FeedFile, OpensIndexRssInTheCachesFolderByDefault) {
  scratch.write("index.rss", itemIn("<title>Default</title>"));
  const engine::Files files(scratch.file(""), scratch.file("resources"));
  const FeedResult result = brevio::rss::feed(files);
  ASSERT_TRUE(std::holds_alternative<RssFeed>(result));
  ASSERT_EQ(std::get<RssFeed>(result).items.size(), 1u);
  EXPECT_EQ(std::get<RssFeed>(result).items[0].title(), "Default");
  EXPECT_TRUE(std::holds_alternative<RssFeed>(brevio::rss::feed(files, "index.rss")));
  EXPECT_TRUE(std::holds_alternative<FeedMissing>(brevio::rss::feed(files, "storedRSS.rss")));
}

TEST_F(FeedFile, AMissingFileGivesNothingAndAConsoleLine) {
  const FeedResult result = brevio::rss::feed(scratch.file("storedRSS.rss"));
  ASSERT_TRUE(std::holds_alternative<FeedMissing>(result));
  EXPECT_EQ(std::get<FeedMissing>(result), FeedMissing::unreadable);
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("storedRSS.rss"), std::string::npos) << console[0];
}

TEST_F(FeedFile, AFolderIsNotAFeed) {
  const FeedResult result = brevio::rss::feed(scratch.file(""));
  ASSERT_TRUE(std::holds_alternative<FeedMissing>(result));
  EXPECT_EQ(std::get<FeedMissing>(result), FeedMissing::unreadable);
}

TEST_F(FeedFile, PassesTheNestingErrorOnUnchanged) {
  const auto path = scratch.write("storedRSS.rss", "<rss><channel><item></channel></rss>");
  const FeedResult result = brevio::rss::feed(path);
  ASSERT_TRUE(std::holds_alternative<XmlError>(result));
  EXPECT_EQ(std::get<XmlError>(result).text, "XmlParser: trying to close <item> with <channel>");
}

TEST_F(FeedFile, ADocumentWithoutChannelGivesNothing) {
  for (const char* text : {"<rss/>", "<rss version='2.0'>\n text \n</rss>", "no xml", ""}) {
    const auto path = scratch.write("storedRSS.rss", text);
    const FeedResult result = brevio::rss::feed(path);
    ASSERT_TRUE(std::holds_alternative<FeedMissing>(result)) << text;
    EXPECT_EQ(std::get<FeedMissing>(result), FeedMissing::noChannel) << text;
  }
}

}  // namespace
