// The feed record as JSON, and the brevio-rss tool that prints it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/json/Json.h"
#include "records/news/RssJson.h"
#include "engine/xml/XmlParser.h"
#include "support/ScratchFolder.h"

namespace {

using brevio::RssFeed;
using brevio::RssItem;
using engine::JsonValue;

JsonValue decoded(const std::string& text) {
  engine::JsonDecodeResult r = engine::decodeJson(text);
  EXPECT_TRUE(r.ok()) << r.error << "\n" << text;
  return r.ok() ? *r.value : JsonValue();
}

std::string stringAt(const JsonValue& object, const char* key) {
  const JsonValue* v = object.find(key);
  return v && v->asString() ? *v->asString() : "<absent>";
}

TEST(FeedJson, WritesPresentFieldsAndLeavesAbsentOnesOut) {
  RssFeed feed;
  feed.title = "News";
  feed.sy.updatePeriod = "daily";
  RssItem::Texts item;
  item.link = "http://a/1";
  item.dc_creator = "Ann";
  item.enclosures.push_back({{"url", "http://a/1.mp3"}, {"type", "audio/mpeg"}});
  item.thumbnail = {{"url", "http://a/t.png"}};
  feed.items.emplace_back(item);
  feed.items.push_back(RssItem{});

  const JsonValue json = decoded(brevio::rss::feedJson(feed));
  EXPECT_EQ(stringAt(json, "title"), "News");
  EXPECT_EQ(json.find("link"), nullptr);
  EXPECT_EQ(json.find("description"), nullptr);
  ASSERT_NE(json.find("sy"), nullptr);
  EXPECT_EQ(stringAt(*json.find("sy"), "updatePeriod"), "daily");
  EXPECT_EQ(json.find("sy")->find("updateFrequency"), nullptr);

  ASSERT_NE(json.find("items"), nullptr);
  const auto* items = json.find("items")->asArray();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 2u);
  const JsonValue& first = (*items)[0];
  EXPECT_EQ(stringAt(first, "link"), "http://a/1");
  EXPECT_EQ(stringAt(first, "dc_creator"), "Ann");
  EXPECT_EQ(first.find("title"), nullptr);
  const auto* enclosures = first.find("enclosures")->asArray();
  ASSERT_NE(enclosures, nullptr);
  ASSERT_EQ(enclosures->size(), 1u);
  EXPECT_EQ(stringAt((*enclosures)[0], "url"), "http://a/1.mp3");
  EXPECT_EQ(stringAt((*enclosures)[0], "type"), "audio/mpeg");
  EXPECT_EQ(stringAt(*first.find("thumbnail"), "url"), "http://a/t.png");

  const JsonValue& second = (*items)[1];
  ASSERT_NE(second.find("enclosures"), nullptr);
  EXPECT_TRUE(second.find("enclosures")->asArray()->empty());
  ASSERT_NE(second.find("thumbnail"), nullptr);
  EXPECT_TRUE(second.find("thumbnail")->asObject()->empty());
}

TEST(FeedJson, EscapesEveryTextItCarries) {
  struct Case {
    std::string text;
    std::string read;  // what a JSON reader gets back
  };
  for (const Case& c : {Case{"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
                        Case{"lines\n\r\ttab", "lines\n\r\ttab"},
                        Case{std::string("nul\0bell\x07", 9), std::string("nul\0bell\x07", 9)},
                        Case{"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
                        Case{"byte \xE9 alone", "byte \xC3\xA9 alone"},
                        Case{"cut \xE2\x82", "cut \xC3\xA2\xC2\x82"},
                        Case{"surrogate \xED\xA0\x80", "surrogate \xC3\xAD\xC2\xA0\xC2\x80"}}) {
    RssFeed feed;
    feed.description = c.text;
    RssItem::Texts item;
    item.thumbnail = {{"url", c.text}};
    feed.items.emplace_back(item);
    const JsonValue json = decoded(brevio::rss::feedJson(feed));
    EXPECT_EQ(stringAt(json, "description"), c.read);
    const auto* items = json.find("items") ? json.find("items")->asArray() : nullptr;
    ASSERT_TRUE(items && items->size() == 1);
    EXPECT_EQ(stringAt(*(*items)[0].find("thumbnail"), "url"), c.read);
  }
}

// The tool, when this build made it.
class RssTool : public ::testing::Test {
 protected:
  void SetUp() override {
    tool = std::filesystem::path(BREVIO_BINARY_DIR) / "brevio-rss";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "brevio-rss is not built in this tree";
    ASSERT_TRUE(scratch.ok());
  }

  // Runs the tool on `file`; gives its exit status and what it wrote to standard output.
  int run(const std::filesystem::path& file, std::string& out) {
    // Both paths come from the build and from mkdtemp: no quote can stand in them.
    const std::string command =
        "'" + tool.string() + "' '" + file.string() + "' 2>'" + scratch.file("err").string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors() const {
    std::string text;
    FILE* f = std::fopen(scratch.file("err").c_str(), "rb");
    if (!f) return text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }

  std::filesystem::path tool;
  testsupport::ScratchFolder scratch{"news"};
};

TEST_F(RssTool, PrintsTheFeedAsJson) {
  const auto file = scratch.write("feed.rss",
                                  "<rss><channel><title>T &amp; \"Q\"</title><item><title>I</title>"
                                  "<enclosure url='u'/></item></channel></rss>");
  std::string out;
  EXPECT_EQ(run(file, out), 0);
  const JsonValue json = decoded(out);
  EXPECT_EQ(stringAt(json, "title"), "T & \"Q\"");
  const auto* items = json.find("items") ? json.find("items")->asArray() : nullptr;
  ASSERT_TRUE(items && items->size() == 1);
  EXPECT_EQ(stringAt((*items)[0], "title"), "I");
}

TEST_F(RssTool, ExitsWithOneAndTheReadersErrorOnBadNesting) {
  const auto file = scratch.write("feed.rss", "<rss><channel></rss>");
  std::string out;
  EXPECT_EQ(run(file, out), 1);
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_EQ(errors(), "XmlParser: trying to close <channel> with <rss>\n");
}

TEST_F(RssTool, ExitsWithTwoWithoutAFileOrAChannel) {
  std::string out;
  EXPECT_EQ(run(scratch.file("missing.rss"), out), 2);
  EXPECT_NE(errors().find("missing.rss"), std::string::npos) << errors();
  EXPECT_EQ(run(scratch.write("feed.rss", "<rss/>"), out), 2);
  EXPECT_NE(errors().find("no channel"), std::string::npos) << errors();
  EXPECT_TRUE(out.empty()) << out;
}

}  // namespace
