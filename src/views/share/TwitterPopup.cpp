#include "views/share/TwitterPopup.h"

#include <memory>

#include "engine/display/Display.h"

namespace brevio {

namespace {

engine::Bounds at(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }

// Texts on a tablet are made at twice their size and shown at half scale, so they stay sharp
// on its denser screen.
engine::TextPtr newPopupText(engine::Engine& engine, engine::Group* group, const std::string& text,
                             engine::TextStyle style, bool tablet) {
  const double factor = tablet ? 2 : 1;
  style.size *= factor;
  style.wrapWidth *= factor;
  auto t = engine.display().newText(group, text, style);
  t->setScale(1 / factor);
  return t;
}

void placeTopLeft(engine::DisplayObject& o, const engine::Bounds& b) {
  o.setAnchor(0, 0);
  o.setX(b.xMin);
  o.setY(b.yMin);
}

}  // namespace

TwitterPopupLayout twitterPopupLayout(bool tablet, double contentWidth, double contentHeight,
                                      double screenTop, double screenHeight) {
  if (tablet) {
    constexpr double kBarHeight = 20;
    const double barTop = screenTop + screenHeight - kBarHeight;
    return {at(0, screenTop, 480, screenHeight), at(0, barTop, 480, kBarHeight),
            at(0, screenTop, contentWidth, screenHeight - kBarHeight), 8, 8};
  }
  return {at(0, 0, 320, 480), at(0, 430, 320, 50), at(0, 20, contentWidth, contentHeight - 70), 17,
          16};
}

std::string twitterPopupHelpText() {
  return "If Twitter does not load, please\ncheck your internet connection\n" +
         std::string(15, ' ') + "and try again.";
}

engine::GroupPtr showTwitterPopup(engine::Engine& engine, const std::string& address, bool tablet,
                                  const std::string& boldFont, engine::Group* parent) {
  engine::Display& display = engine.display();
  const engine::ContentMetrics& metrics = display.metrics();
  const TwitterPopupLayout layout =
      twitterPopupLayout(tablet, display.contentWidth(), display.contentHeight(),
                         metrics.screenOriginY(), metrics.actualContentHeight());
  auto group = display.newGroup(parent);
  group->name = "twitterPopup";

  auto backdrop = display.newRect(group.get(), layout.backdrop.width(), layout.backdrop.height(),
                                  engine::Color{0, 0, 0, 1});
  placeTopLeft(*backdrop, layout.backdrop);
  backdrop->setAlpha(kPopupBackdropAlpha);
  backdrop->addTouchListener([](const engine::TouchEvent&) { return true; });
  backdrop->addTapListener([](const engine::TapEvent&) { return true; });

  engine::TextStyle helpStyle;
  helpStyle.font = boldFont;
  helpStyle.size = layout.helpTextSize;
  helpStyle.color = engine::Color{1, 1, 1, 1};
  helpStyle.wrapWidth = kPopupHelpWidth;
  auto help = newPopupText(engine, group.get(), twitterPopupHelpText(), helpStyle, tablet);
  help->setX(display.contentWidth() / 2);
  help->setY(display.contentHeight() / 2);

  auto bar = display.newRect(group.get(), layout.closeBar.width(), layout.closeBar.height(),
                             engine::Color::rgb255(70, 70, 70));
  bar->setGradientBottom(engine::Color{0, 0, 0, 1});
  placeTopLeft(*bar, layout.closeBar);
  bar->name = "twitterPopupCloseBar";

  engine::TextStyle closeStyle;
  closeStyle.font = boldFont;
  closeStyle.size = layout.closeLabelSize;
  closeStyle.color = engine::Color{1, 1, 1, 1};
  auto label = newPopupText(engine, group.get(), kPopupCloseLabel, closeStyle, tablet);
  label->setX(layout.closeBar.xMin + layout.closeBar.width() / 2);
  label->setY(layout.closeBar.yMin + layout.closeBar.height() / 2);

  std::weak_ptr<engine::Group> weakGroup = group;
  engine::Native& native = engine.native();
  bar->addTouchListener([weakGroup, &native](const engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return true;
    native.hideWebPopup();
    if (auto g = weakGroup.lock()) g->removeSelf();
    return true;
  });

  native.showWebPopup(address, layout.webPage);
  return group;
}

}  // namespace brevio
