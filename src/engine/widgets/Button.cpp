#include "engine/widgets/Button.h"

#include <cmath>

namespace engine {

std::shared_ptr<Button> Button::create(Engine& engine, Group* parent, ButtonOptions options) {
  auto b = std::make_shared<Button>(Token{}, engine, std::move(options));
  b->setUp();
  (parent != nullptr ? parent : engine.display().stage().get())->insert(b);
  return b;
}

Button::Button(Token, Engine& engine, ButtonOptions options)
    : engine_(engine), options_(std::move(options)) {}

void Button::setUp() {
  name = "button";
  auto& d = engine_.display();
  normal_ = d.newImage(this, options_.defaultFile, options_.width, options_.height);
  if (!options_.overFile.empty()) {
    over_ = d.newImage(this, options_.overFile, options_.width, options_.height);
    over_->setVisible(false);
  }
  label_ = d.newText(this, options_.label, options_.labelStyle);
  label_->setVisible(!options_.label.empty());
  addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void Button::setLabel(const std::string& label) {
  label_->setText(label);
  label_->setVisible(!label.empty());
}

void Button::setImages(const std::string& defaultFile, const std::string& overFile) {
  auto& d = engine_.display();
  const std::size_t at = indexOf(normal_.get());
  normal_->removeSelf();
  normal_ = std::make_shared<Image>(defaultFile, options_.width, options_.height);
  insert(at, normal_);
  (void)d.images().find(defaultFile);
  if (over_) over_->removeSelf();
  over_.reset();
  if (!overFile.empty()) {
    over_ = std::make_shared<Image>(overFile, options_.width, options_.height);
    insert(at + 1, over_);
    (void)d.images().find(overFile);
  }
  options_.defaultFile = defaultFile;
  options_.overFile = overFile;
  show(pressed_);
}

void Button::show(bool pressed) {
  pressed_ = pressed;
  if (over_) {
    over_->setVisible(pressed);
    normal_->setVisible(!pressed);
  }
}

bool Button::inside(double cx, double cy) const {
  const Transform t = contentTransform();
  const Bounds b = t.map(
      Bounds{-options_.width / 2, -options_.height / 2, options_.width / 2, options_.height / 2});
  return b.contains(cx, cy);
}

ScrollView* Button::enclosingScrollView() const {
  for (Group* g = parent(); g != nullptr; g = g->parent()) {
    if (auto* scroll = dynamic_cast<ScrollView*>(g)) return scroll;
  }
  return nullptr;
}

bool Button::onTouch(const TouchEvent& e) {
  if (!enabled_) return false;
  const auto keep = shared_from_this();  // a handler may remove the button
  switch (e.phase) {
    case TouchPhase::Began:
      touch_ = e.id;
      engine_.input().setFocus(this, e.id);
      show(true);
      if (options_.onPress) options_.onPress();
      return true;
    case TouchPhase::Moved: {
      if (touch_ != e.id) return true;
      if (ScrollView* scroll = enclosingScrollView()) {
        const Transform t = scroll->contentTransform();
        if (std::abs(t.unmapY(e.y) - t.unmapY(e.yStart)) > ScrollView::kDragSlop) {
          touch_.reset();
          show(false);
          scroll->adoptTouch(e);
          return true;
        }
      }
      show(inside(e.x, e.y));
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (touch_ != e.id) return true;
      touch_.reset();
      engine_.input().setFocus(nullptr, e.id);
      show(false);
      if (e.phase == TouchPhase::Ended && inside(e.x, e.y) && options_.onRelease) {
        options_.onRelease();
      }
      return true;
    }
  }
  return true;
}

}  // namespace engine
