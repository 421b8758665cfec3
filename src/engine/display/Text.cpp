#include "engine/display/Text.h"

#include "engine/display/Fonts.h"

namespace engine {

namespace {

// The start of `text` of at most `limit` bytes, cut at a character boundary.
std::string_view startOf(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string bounded(std::string text, const TextStyle& style) {
  text.resize(shownPart(text, style).size());
  return text;
}

}  // namespace

std::string_view shownPart(std::string_view text, const TextStyle& style) {
  if (style.wrapWidth <= 0) return startOf(text, kMaxLineBytes);
  std::string_view kept = startOf(text, kMaxWrappedTextBytes);
  // Up to its last line break allowed: the break itself shows nothing.
  std::size_t at = 0;
  for (std::size_t breaks = 0; breaks < kMaxWrappedLines; ++breaks, ++at) {
    at = kept.find('\n', at);
    if (at == std::string_view::npos) return kept;
  }
  return kept.substr(0, at - 1);
}

Text::Text(std::string text, TextStyle style)
    : DisplayObject(ObjectKind::Text), style_(std::move(style)) {
  text_ = bounded(std::move(text), style_);
  measure();
}

void Text::setText(std::string text) {
  text = bounded(std::move(text), style_);
  if (text == text_) return;
  text_ = std::move(text);
  measure();
  noteChange();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
  text_ = bounded(std::move(text_), style_);
  measure();
  noteChange();
}

void Text::measure() {
  double w = 0, h = 0;
  Fonts::instance().measure(text_, style_, &w, &h);
  // Pango holds sizes in ints of 1/1024 point: a text over two million points tall (a quarter
  // megabyte of short lines in a large font) overflows them and measures negative. No screen
  // shows that much of it; the text keeps its first half until what it keeps measures.
  while ((w < 0 || h < 0) && !text_.empty()) {
    text_.resize(startOf(text_, text_.size() / 2).size());
    Fonts::instance().measure(text_, style_, &w, &h);
  }
  fullH_ = h;
  w_ = style_.wrapWidth > 0 ? style_.wrapWidth : w;
  h_ = style_.boxHeight > 0 ? style_.boxHeight : h;
}

}  // namespace engine
