#pragma once
// Text: plain (one line), boxed (wrapped to a width, optionally cut to a height) and embossed.
// Its size is measured with Pango when the text or its style changes. A text keeps no more than
// can be shown of what it is given (kMaxLineBytes, kMaxWrappedTextBytes).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/display/Color.h"
#include "engine/display/DisplayObject.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "HelveticaNeue";  // app font name, mapped by Fonts
  double size = 14;                    // points
  Color color{0, 0, 0, 1};
  TextAlign align = TextAlign::Left;
  double wrapWidth = 0;  // 0: one line, as wide as the text
  double boxHeight = 0;  // 0: as high as the wrapped text; otherwise cut to this height
  bool embossed = false;
};

// The most a text keeps of what it is given: one line, and a text wrapped to a width. A line
// longer than kMaxLineBytes is wider than any screen at any size; a wrapped text is laid out and
// painted whole at each change.
inline constexpr std::size_t kMaxLineBytes = 16u * 1024u;
inline constexpr std::size_t kMaxWrappedTextBytes = 256u * 1024u;
// And of a wrapped text, the lines up to its kMaxWrappedLines-th line break: hundreds of screens
// of any font, where a quarter megabyte of short lines takes Pango seconds to lay out.
inline constexpr std::size_t kMaxWrappedLines = 4096;

// The start of `text` that a text of `style` keeps and lays out, cut at a character boundary.
[[nodiscard]] std::string_view shownPart(std::string_view text, const TextStyle& style);

class Text : public DisplayObject {
 public:
  Text(std::string text, TextStyle style);

  [[nodiscard]] const std::string& text() const { return text_; }
  void setText(std::string text);
  [[nodiscard]] const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style);
  void setColor(Color c) { change(style_.color, c); }

  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  // Height of the whole wrapped text, even when the box cuts it.
  [[nodiscard]] double contentHeight() const { return fullH_; }

 private:
  void measure();
  std::string text_;
  TextStyle style_;
  double w_ = 0, h_ = 0, fullH_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace engine
