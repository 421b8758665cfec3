#include "views/navigation/TabletChrome.h"

#include <utility>

namespace brevio::tablet {

engine::TextPtr addText(engine::Display& display, engine::Group* parent, const std::string& text,
                        const engine::TextStyle& style) {
  auto t = display.newText(parent, text, style);
  t->setScale(kTextScale);
  return t;
}

double startOffset(Direction direction) { return slideInOffset(direction, kSlideDistance); }

engine::TweenId slideTo(engine::Engine& engine, const engine::ObjectPtr& obj, double x,
                        std::function<void()> done) {
  if (!obj) return 0;
  engine::TweenParams p;
  p.time = kSlideTime;
  p.x = x;
  p.onComplete = std::move(done);
  return engine.tweens().to(obj, std::move(p));
}

void emptyPanel(engine::Engine& engine, engine::Group& panel) {
  engine.tweens().cancelAll(&panel);
  while (panel.numChildren() > 0) panel.child(panel.numChildren() - 1)->removeSelf();
  panel.setPosition(0, 0);
}

engine::GroupPtr newPanelContent(engine::Engine& engine, engine::Group& panel,
                                 const std::string& name) {
  auto content = engine.display().newGroup(&panel);
  content->name = name;
  return content;
}

std::function<void()> removeWhenDone(const engine::GroupPtr& content) {
  std::weak_ptr<engine::Group> weak = content;
  return [weak] {
    if (auto c = weak.lock(); c && !c->removed()) c->removeSelf();
  };
}

engine::ButtonPtr addHeaderBackButton(engine::Engine& engine, engine::Group& headerButtons,
                                      std::function<void()> onRelease) {
  constexpr double kBackW = 18, kBackH = 14;
  engine::ButtonOptions back;
  back.defaultFile = "images/backBtn@2.png";
  back.overFile = "images/backBtn-hit@2.png";
  back.width = kBackW;
  back.height = kBackH;
  back.onRelease = std::move(onRelease);
  auto button = engine::Button::create(engine, &headerButtons, std::move(back));
  button->setX(kMainLeft + kHeaderInset + kBackW / 2);
  button->setY(kHeaderMiddle);
  button->name = "backButton";
  return button;
}

}  // namespace brevio::tablet
