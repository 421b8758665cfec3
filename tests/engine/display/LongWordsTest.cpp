// Words too long for any line get zero-width breaks, so that wrapping them costs what their size
// does: where the breaks go, what stays as it was, and a wrapped hostile word measured whole.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/display/LongWords.h"
#include "engine/display/Text.h"

namespace {

using engine::kLongestUnbrokenRun;
using engine::withBreaksInLongWords;

constexpr std::string_view kZws = "\xE2\x80\x8B";

std::string withoutBreaks(std::string s) {
  for (std::size_t at; (at = s.find(kZws)) != std::string::npos;) s.erase(at, kZws.size());
  return s;
}

// The longest stretch between break opportunities, in bytes.
std::size_t longestRun(std::string_view s) {
  std::size_t longest = 0, run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ' || s[i] == '\n' || s.substr(i, kZws.size()) == kZws) {
      i += s[i] == ' ' || s[i] == '\n' ? 0 : kZws.size() - 1;
      run = 0;
      continue;
    }
    longest = std::max(longest, ++run);
  }
  return longest;
}

TEST(LongWords, OnlyRunsLongerThanAnyWordAreBroken) {
  const std::string word(kLongestUnbrokenRun, 'w');
  const std::string url = "https://example.org/" + std::string(200, 'p') + "?q=1";
  struct Case {
    std::string text;
    bool changed;
  };
  const Case cases[] = {
      {"", false},
      {"plain words of a title", false},
      {word, false},
      {word + " " + word + "\n" + word, false},
      {url, false},
      {word + "x", true},
      {std::string(100'000, 'x'), true},
      {"a " + std::string(3 * kLongestUnbrokenRun, 'y') + " b", true},
  };
  for (const Case& c : cases) {
    const std::string out = withBreaksInLongWords(c.text);
    EXPECT_EQ(out != c.text, c.changed) << c.text.substr(0, 40);
    EXPECT_EQ(withoutBreaks(out), c.text) << "only breaks are added";
    EXPECT_LE(longestRun(out), kLongestUnbrokenRun) << c.text.substr(0, 40);
  }
}

TEST(LongWords, BreaksFallBetweenCharacters) {
  std::string text;
  while (text.size() < 10 * kLongestUnbrokenRun) text += "\xC3\xA9\xE2\x82\xAC";  // "é€"
  const std::string out = withBreaksInLongWords(text);
  ASSERT_NE(out, text);
  EXPECT_EQ(withoutBreaks(out), text);
  for (std::size_t at = out.find(kZws); at != std::string::npos; at = out.find(kZws, at + 1)) {
    const auto next = static_cast<unsigned char>(out[at + kZws.size()]);
    EXPECT_NE(next & 0xC0, 0x80) << "a break at byte " << at << " splits a character";
  }
}

// 94 KB of one word wrapped at a phone's width: laid out by character it takes as many lines as
// its width needs. Before the breaks this one measure took minutes under the sanitizers.
TEST(LongWords, AWrappedHostileWordIsMeasuredWhole) {
  engine::TextStyle style;
  style.size = 36;
  style.wrapWidth = 244;
  std::string word;
  while (word.size() < 94'000) word += "ngogravity";
  const engine::Text text(word, style);
  engine::TextStyle line = style;
  line.wrapWidth = 0;
  const engine::Text one("ngogravity", line);
  // Every line is full but the one before each break and the last.
  const double lines = text.height() / one.height();
  const double least = word.size() * (one.width() / 10) / style.wrapWidth;
  EXPECT_GE(lines, least);
  EXPECT_LE(lines, least * 1.2 + word.size() / kLongestUnbrokenRun + 1);
}

}  // namespace
