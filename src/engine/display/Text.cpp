#include "engine/display/Text.h"

#include "engine/display/Fonts.h"

namespace engine {

namespace {

std::string bounded(std::string text, const TextStyle& style) {
  text.resize(shownPart(text, style).size());
  return text;
}

}  // namespace

std::string_view shownPart(std::string_view text, const TextStyle& style) {
  const std::size_t limit = style.wrapWidth > 0 ? kMaxWrappedTextBytes : kMaxLineBytes;
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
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
  fullH_ = h;
  w_ = style_.wrapWidth > 0 ? style_.wrapWidth : w;
  h_ = style_.boxHeight > 0 ? style_.boxHeight : h;
}

}  // namespace engine
