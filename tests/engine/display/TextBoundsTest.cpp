// A text keeps no more than it can show, and what it keeps measures: a hostile feed's quarter
// megabyte of short lines in a large font is taller than Pango's sizes (ints of 1/1024 point) can
// hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/Text.h"

namespace {

TEST(TextBounds, AHugeWrappedTextKeepsAStartThatMeasures) {
  struct Case {
    const char* what;
    std::string piece;
    double wrapWidth;
  };
  const std::vector<Case> cases = {
      // Ten bytes a line, bytes that are not UTF-8 among them: some three million points tall.
      {"short lines", std::string("3~:\x81" "a\x80\xff\x00\n\t", 10), 148},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    while (text.size() + c.piece.size() <= 320u * 1024u) text += c.piece;
    engine::TextStyle style;
    style.size = 36;
    style.wrapWidth = c.wrapWidth;
    const engine::Text shown(text, style);
    EXPECT_GE(shown.width(), 0);
    EXPECT_GT(shown.height(), 0);
    EXPECT_GT(shown.text().size(), 1000u);
    EXPECT_LE(shown.text().size(), engine::kMaxWrappedTextBytes);
    EXPECT_LE(static_cast<std::size_t>(std::count(shown.text().begin(), shown.text().end(), '\n')),
              engine::kMaxWrappedLines);
    EXPECT_EQ(text.compare(0, shown.text().size(), shown.text()), 0) << "it keeps a start";
  }
}

}  // namespace
