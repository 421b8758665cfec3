#include "engine/widgets/Button.h"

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
  PressOptions press;
  press.look = [this](bool pressed) { show(pressed); };
  press.contains = [this](double x, double y) { return inside(x, y); };
  press.onBegin = [this] {
    if (options_.onPress) options_.onPress();
  };
  press.onAct = [this] {
    if (options_.onRelease) options_.onRelease();
  };
  press_ = std::make_unique<Press>(engine_, *this, std::move(press));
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

bool Button::onTouch(const TouchEvent& e) {
  if (!enabled_) return false;
  const auto keep = shared_from_this();  // a handler may remove the button
  return press_->handle(e);
}

}  // namespace engine
