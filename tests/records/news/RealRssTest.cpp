// RSS documents published by real sites, which no one on this project wrote: the readers must
// neither crash nor hang on any of them, and on the complete ones find every item with its
// title and link. What a document holds is counted from its text, not written down here.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/files/Files.h"
#include "records/news/RssFeed.h"
#include "engine/xml/XmlParser.h"

namespace {

namespace fs = std::filesystem;
using brevio::RssFeed;
using brevio::XmlDocument;
using brevio::XmlError;

// Kept in the project with their licence and source note (README.md there), so that every
// clone runs these tests.
const fs::path kFixtures = fs::path(BREVIO_SOURCE_ROOT "/tests/records/news/data/real-rss");

std::vector<fs::path> fixtureFiles() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kFixtures, ec)) {
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Where each "<item" element starts and its text ends ("</item>"), in document order.
struct ItemText {
  std::string_view text;
};

std::vector<ItemText> itemTexts(std::string_view doc) {
  std::vector<ItemText> items;
  std::size_t at = 0;
  while ((at = doc.find("<item", at)) != std::string_view::npos) {
    const char after = at + 5 < doc.size() ? doc[at + 5] : '\0';
    if (after == '>' || after == ' ' || after == '\n' || after == '\t' || after == '\r') {
      const std::size_t end = doc.find("</item>", at);
      items.push_back({doc.substr(at, end == std::string_view::npos ? end : end - at)});
    }
    at += 5;
  }
  return items;
}

// True when the item's text has an element `name` with something inside it.
bool hasFilledElement(std::string_view item, const std::string& name) {
  const std::size_t open = item.find("<" + name + ">");
  if (open == std::string_view::npos) return false;
  const std::size_t begin = open + name.size() + 2;
  const std::size_t close = item.find("</" + name + ">", begin);
  if (close == std::string_view::npos) return false;
  const std::string_view inner = item.substr(begin, close - begin);
  return inner.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// The name of the root element: the first "<" followed by a letter.
std::string rootName(std::string_view doc) {
  for (std::size_t at = doc.find('<'); at != std::string_view::npos; at = doc.find('<', at + 1)) {
    std::size_t end = at + 1;
    while (end < doc.size() &&
           (std::isalnum(static_cast<unsigned char>(doc[end])) || doc[end] == ':')) {
      ++end;
    }
    if (end > at + 1) return std::string(doc.substr(at + 1, end - at - 1));
  }
  return "";
}

// A document is complete when its text ends with its root element's closing tag.
bool complete(std::string_view doc) {
  const std::string root = rootName(doc);
  const std::size_t last = doc.find_last_not_of(" \t\r\n");
  if (root.empty() || last == std::string_view::npos) return false;
  const std::string close = "</" + root + ">";
  return doc.substr(0, last + 1).ends_with(close);
}

class RealRss : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kFixtures))
        << "the real-world RSS fixtures are missing from " << kFixtures;
    files = fixtureFiles();
    ASSERT_FALSE(files.empty()) << "no .xml file in " << kFixtures;
  }
  std::vector<fs::path> files;
};

TEST_F(RealRss, FindsEveryItemWithItsTitleAndLinkInCompleteDocuments) {
  int completeCount = 0;
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::Files::read(file);
    ASSERT_TRUE(text) << file;
    if (!complete(*text)) continue;
    ++completeCount;
    const brevio::FeedResult result = brevio::rss::feed(file);
    ASSERT_TRUE(std::holds_alternative<RssFeed>(result)) << file.filename();
    const RssFeed& feed = std::get<RssFeed>(result);
    const std::vector<ItemText> expected = itemTexts(*text);
    ASSERT_EQ(feed.items.size(), expected.size()) << file.filename();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const auto& item = feed.items[i];
      if (hasFilledElement(expected[i].text, "title")) {
        EXPECT_TRUE(item.title() && !item.title()->empty()) << file.filename() << " item " << i;
      }
      if (hasFilledElement(expected[i].text, "link")) {
        EXPECT_TRUE(item.link() && item.link()->find("http") != std::string::npos)
            << file.filename() << " item " << i;
      }
    }
  }
  EXPECT_GT(completeCount, 0);
}

TEST_F(RealRss, ACutDocumentIsAnUnclosedError) {
  // Every cut after the root's start tag and before its end leaves an element open, whatever
  // was cut: a tag, a reference, a CDATA section. Complete documents only; about 60 cuts each.
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::Files::read(file);
    ASSERT_TRUE(text) << file;
    if (!complete(*text)) continue;
    const std::string root = rootName(*text);
    const std::size_t from = text->find('>', text->find("<" + root)) + 1;
    const std::size_t to = text->rfind("</" + root + ">");
    ASSERT_LT(from, to) << file.filename();
    const std::size_t stride = std::max<std::size_t>(1, (to - from) / 60);
    for (std::size_t cut = from; cut < to; cut += stride) {
      const brevio::XmlResult result = brevio::newParser().ParseXmlText(text->substr(0, cut));
      const auto* error = std::get_if<XmlError>(&result);
      ASSERT_NE(error, nullptr) << file.filename() << " cut at " << cut;
      EXPECT_TRUE(error->text.starts_with("XmlParser: unclosed ")) << error->text;
    }
  }
}

TEST_F(RealRss, AnIncompleteDocumentIsAnErrorNotACrash) {
  int incomplete = 0;
  for (const fs::path& file : files) {
    const std::optional<std::string> text = engine::Files::read(file);
    ASSERT_TRUE(text) << file;
    if (complete(*text)) continue;
    ++incomplete;
    const brevio::FeedResult result = brevio::rss::feed(file);
    ASSERT_TRUE(std::holds_alternative<XmlError>(result)) << file.filename();
    EXPECT_TRUE(std::get<XmlError>(result).text.starts_with("XmlParser: unclosed "))
        << std::get<XmlError>(result).text;
  }
  EXPECT_GT(incomplete, 0) << "the fixtures include documents cut short";
}

}  // namespace
