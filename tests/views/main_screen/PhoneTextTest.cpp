// A row title cut to one line, or to the two lines of its box: whole when it fits, else its last
// whole words that fit with "...", and always within the line's width or the box's lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/display/Fonts.h"
#include "views/main_screen/PhoneText.h"

namespace {

double widthOf(const std::string& text, engine::TextStyle style) {
  style.wrapWidth = 0;
  double w = 0, h = 0;
  engine::Fonts::instance().measure(text, style, &w, &h);
  return w;
}

TEST(FitOnOneLine, KeepsWhatFitsAndCutsTheRestAtAWordWithDots) {
  engine::TextStyle style;
  style.font = "Helvetica-Bold";
  style.size = 16;
  style.wrapWidth = 270;
  struct Case {
    const char* text;
    const char* want;  // nullptr: only the width and the "..." are checked
  } cases[] = {
      {"Research Fund", "Research Fund"},
      {"", ""},
      {"Research Fund: results of the spring round and a great deal more besides",
       "Research Fund: results of the..."},
      {"Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", nullptr},
      {"Ééééééééééééééééééééééééééééééééééééééééé", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string got = brevio::fitOnOneLine(c.text, style);
    EXPECT_LE(widthOf(got, style), style.wrapWidth);
    if (c.want) {
      EXPECT_EQ(got, c.want);
      const std::string text = c.text;
      if (got != text) {
        // The cut is the longest that fits: one more word would not.
        const std::string head = got.substr(0, got.size() - 3);
        std::size_t next = text.find(' ', head.size() + 1);
        if (next == std::string::npos) next = text.size();
        EXPECT_GT(widthOf(text.substr(0, next) + "...", style), style.wrapWidth);
      }
    } else {
      ASSERT_GE(got.size(), 4u);
      EXPECT_EQ(got.substr(got.size() - 3), "...");
      const std::string head = got.substr(0, got.size() - 3);
      EXPECT_EQ(std::string(c.text).rfind(head, 0), 0u) << "a head of the text";
      // Never a part of a UTF-8 character: the next byte of the text starts one.
      EXPECT_NE(static_cast<unsigned char>(c.text[head.size()]) & 0xC0, 0x80);
    }
  }
}

// How many lines `text` takes wrapped to the style's width.
int linesOf(const std::string& text, const engine::TextStyle& style) {
  double w = 0, h = 0;
  engine::Fonts::instance().measure(text, style, &w, &h);
  return static_cast<int>(h / brevio::lineHeight(style) + 0.5);
}

// A title with line breaks or tabs in it (a feed's text pasted from elsewhere) still takes one
// line: the breaks become spaces, so that nothing after the first break is lost to the row's
// one-line clip.
TEST(FitOnOneLine, LineBreaksAndTabsBecomeSpaces) {
  engine::TextStyle style;
  style.font = "Helvetica-Bold";
  style.size = 16;
  style.wrapWidth = 270;
  struct Case {
    const char* text;
    const char* want;  // nullptr: cut, checked for one line and "..."
  } cases[] = {
      {"Line\nbreaks\nin\ttitle", "Line breaks in title"},
      {"Windows\r\nline end", "Windows line end"},
      {"Trailing break\n", "Trailing break "},
      {"A first line that is short\nand a second one that runs on well past the row", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string got = brevio::fitOnOneLine(c.text, style);
    EXPECT_EQ(got.find_first_of("\r\n\t"), std::string::npos) << got;
    EXPECT_EQ(linesOf(got, style), 1) << got;
    EXPECT_LE(widthOf(got, style), style.wrapWidth);
    if (c.want) {
      EXPECT_EQ(got, c.want);
    } else {
      EXPECT_TRUE(got.ends_with("...")) << got;
      EXPECT_TRUE(got.starts_with("A first line that is short and")) << got;
    }
  }
}

TEST(FitOnLines, KeepsWhatFitsOnTwoLinesAndCutsTheRestAtAWordWithDots) {
  engine::TextStyle style;
  style.font = "Helvetica-Bold";
  style.size = 16;
  style.wrapWidth = 260;
  const std::string longTitle =
      "An Extraordinarily Long Title For A Residency Programme That Goes On And On An "
      "Extraordinarily Long Title For A Residency Programme That Goes On And On";
  struct Case {
    std::string text;
    bool whole;  // shown unchanged
  } cases[] = {
      {"Open Call: Northern Light Commissions 2 x £8,000", true},
      {"Short", true},
      {"", true},
      {longTitle, false},
      {std::string(120, 'W'), false},                      // one word: cut by characters
      {"É" + std::string(90, 'w') + "éééééééééé", false},  // cut between characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string got = brevio::fitOnLines(c.text, style, 2);
    EXPECT_LE(linesOf(got, style), 2);
    if (c.whole) {
      EXPECT_EQ(got, c.text);
      continue;
    }
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got.substr(got.size() - 3), "...");
    const std::string head = got.substr(0, got.size() - 3);
    EXPECT_EQ(c.text.rfind(head, 0), 0u) << "a head of the text";
    EXPECT_NE(static_cast<unsigned char>(c.text[head.size()]) & 0xC0, 0x80);
    if (c.text.find(' ') != std::string::npos) {
      // Cut before a space, and one more word would not fit.
      EXPECT_EQ(c.text[head.size()], ' ');
      std::size_t next = c.text.find(' ', head.size() + 1);
      if (next == std::string::npos) next = c.text.size();
      EXPECT_GT(linesOf(c.text.substr(0, next) + "...", style), 2);
    }
  }
  EXPECT_EQ(brevio::fitOnLines(longTitle, style, 1), brevio::fitOnOneLine(longTitle, style));
}

}  // namespace
