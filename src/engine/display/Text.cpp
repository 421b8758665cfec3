#include "engine/display/Text.h"

#include "engine/display/Fonts.h"

namespace engine {

Text::Text(std::string text, TextStyle style)
    : DisplayObject(ObjectKind::Text), text_(std::move(text)), style_(std::move(style)) {
  measure();
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  measure();
  noteChange();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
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
