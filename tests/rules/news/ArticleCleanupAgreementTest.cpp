// The one-pass clean-up against the plain way of doing it: the 27 replacements run one after the
// other over the whole text, each a fresh left-to-right pass. They must agree on every text,
// including texts built to make the steps meet, and on texts of megabytes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rules/news/ArticleText.h"

namespace brevio {
namespace {

// The table as the article describes it, written out again so that the reference does not share
// the code's copy. An empty search stands for the tag rule.
struct Row {
  std::string_view search, replace;
};
const Row kRows[] = {
    {"<em>", ""},
    {"<br />", "\n"},
    {"</em>", ""},
    {"&rdquo;", ""},
    {"&rsquo;", ""},
    {"&ndash;", "-"},
    {"&ldquo;", ""},
    {"&lsquo;", ""},
    {"&hellip;", "..."},
    {"<strong>", ""},
    {"</strong>", ""},
    {"</a>", ""},
    {"&nbsp;", ""},
    {"&amp;", ""},
    {"", ""},
    {"&pound;", "\xC2\xA3"},
    {"&#9679;;", "\xE2\x80\xA2"},
    {"&aacute;", "\xC3\xA1"},
    {"&agrave;", "\xC3\xA0"},
    {"&eacute;", "\xC3\xA9"},
    {"&egrave;", "\xC3\xA8"},
    {"&uuml;", "\xC3\xBC"},
    {"&Uuml;", "\xC3\x9C"},
    {"&ocirc;", "\xC3\xB4"},
    {"&ucirc;", "\xC3\xBB"},
    {"&ugrave;", "\xC3\xB9"},
    {"&igrave;", "\xC3\xAC"},
};

bool isTagLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/'; }

std::string replaceAll(const std::string& text, std::string_view search, std::string_view by) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(search, from)) != std::string::npos;) {
    out.append(text, from, at - from).append(by);
    from = at + search.size();
  }
  return out.append(text, from, std::string::npos);
}

// "<", a tag letter, anything but ">", then ">": tried at every place, left to right.
std::string removeTags(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '<' && at + 1 < text.size() && isTagLetter(text[at + 1])) {
      const std::size_t close = text.find('>', at + 2);
      if (close != std::string::npos) {
        at = close + 1;
        continue;
      }
    }
    out.push_back(text[at++]);
  }
  return out;
}

std::string stepByStep(std::string text) {
  for (const Row& row : kRows) {
    text = row.search.empty() ? removeTags(text) : replaceAll(text, row.search, row.replace);
  }
  return text;
}

// Random texts from pieces that make the steps meet: parts of tags and entities, whole ones,
// brackets, and plain bytes.
std::string randomText(std::mt19937& random) {
  static const std::vector<std::string> pieces = {
      "<",          ">",      "&",        ";",         "/",          " ",        "a",
      "b",          "x",      "1",        "#",         "\n",         "\xC2\xA3", "em",
      "br",         " /",     "strong",   "rdquo",     "rsquo",      "ndash",    "ldquo",
      "lsquo",      "hellip", "nbsp",     "amp",       "pound",      "#9679",    "#9679;",
      "aacute",     "uuml",   "Uuml",     "igrave",    "<em>",       "</em>",    "<br />",
      "<br/>",      "&amp;",  "&rsquo;",  "&hellip;",  "&nbsp;",     "&#9679;;", "&pound;",
      "<a href=x>", "</a>",   "<strong>", "</strong>", "<!-- c -->", "<p>",      "</p>",
      "<b",         "&am",    "&rs",      "quo;",      "<1>",        "&eacute;", "&Uuml;",
      "ocirc;",     "&ucirc", "&ugrave;", "</",        "<e",         "<st",      "&#",
  };
  std::uniform_int_distribution<std::size_t> count(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::string text;
  for (std::size_t n = count(random); n > 0; --n) text += pieces[pick(random)];
  return text;
}

TEST(ArticleCleanupAgreementTest, AgreesWithTheStepsRunOneAfterTheOther) {
  std::mt19937 random(20140305);
  for (int i = 0; i < 60000; ++i) {
    const std::string text = randomText(random);
    ASSERT_EQ(cleanArticleText(text), stepByStep(text)) << "text: " << text;
  }
}

TEST(ArticleCleanupAgreementTest, AgreesOnEveryShortTextOfTheMarkupBytes) {
  // Every text of up to five bytes from the bytes the steps turn on.
  const std::string alphabet = "<>&;/ aemp";
  std::vector<std::string> texts = {""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const std::string& t : texts) {
      if (t.size() + 1 != static_cast<std::size_t>(length)) continue;
      for (const char c : alphabet) longer.push_back(t + c);
    }
    for (const std::string& t : longer) {
      ASSERT_EQ(cleanArticleText(t), stepByStep(t)) << "text: " << t;
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
}

TEST(ArticleCleanupAgreementTest, MegabytesOfMarkupComeOutWhole) {
  struct Case {
    const char* what;
    std::string unit;
    std::string cleaned;  // what one unit becomes, the units not meeting
  };
  const Case cases[] = {
      {"paragraphs", "<p>Fees: &pound;5 &amp; more&hellip;<br />",
       "Fees: \xC2\xA3"
       "5  more...\n"},
      {"links with entities", "<a href=\"/x?a=1&amp;b=2\">Read&nbsp;on</a> ", "Readon "},
      {"unknown entities", "&copy;&reg;", "&copy;&reg;"},
      {"lone brackets", "a < b > c ", "a < b > c "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text, expected;
    while (text.size() < 2'000'000) {
      text += c.unit;
      expected += c.cleaned;
    }
    EXPECT_EQ(cleanArticleText(text), expected);
  }
}

TEST(ArticleCleanupAgreementTest, LongUnfinishedMarkupStaysAsItIs) {
  // No ">" anywhere: no tag closes; no ";" anywhere: no entity completes. Where the pieces touch
  // ("&&", "<&", "&<") every byte goes through the exact pipeline, which must stay linear.
  for (const std::string unit : {"<a", "<", "&", "&amp", "<&", "&<", "<b &nbsp"}) {
    SCOPED_TRACE(unit);
    std::string text;
    while (text.size() < 300'000) text += unit;
    EXPECT_EQ(cleanArticleText(text), text);
  }
}

TEST(ArticleCleanupAgreementTest, OneLongTagIsRemoved) {
  // "<" inside the tag sends it all through the pipeline.
  std::string text = "before<a";
  while (text.size() < 500'000) text += " <b <c &amp; &hellip;";
  text += ">after";
  EXPECT_EQ(cleanArticleText(text), "beforeafter");
}

}  // namespace
}  // namespace brevio
