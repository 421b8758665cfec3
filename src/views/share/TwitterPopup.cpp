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
                                      const engine::Bounds& screen) {
  if (tablet) {
    constexpr double kBarHeight = 20;
    const double barTop = screen.yMax - kBarHeight;
    return {screen, at(screen.xMin, barTop, screen.width(), kBarHeight),
            at(screen.xMin, screen.yMin, screen.width(), screen.height() - kBarHeight), 8, 8};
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
  auto group = display.newGroup(parent);
  // The screen as the popup's own coordinates see it: a tablet's parent may be a root fitted
  // into the screen with its own scale and offset (the iPad3's), and the popup still covers
  // the whole screen, not only that root's frame.
  const engine::Transform toContent = group->contentTransform();
  const engine::Bounds screenInContent{
      metrics.screenOriginX(), metrics.screenOriginY(),
      metrics.screenOriginX() + metrics.actualContentWidth(),
      metrics.screenOriginY() + metrics.actualContentHeight()};
  const engine::Bounds screen{toContent.unmapX(screenInContent.xMin),
                              toContent.unmapY(screenInContent.yMin),
                              toContent.unmapX(screenInContent.xMax),
                              toContent.unmapY(screenInContent.yMax)};
  const TwitterPopupLayout layout =
      twitterPopupLayout(tablet, display.contentWidth(), display.contentHeight(), screen);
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
  // A button for the keyboard too: it hears touches, so it would not take the ring else.
  bar->setFocusable(true);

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

  // The native page lies over the screen in content points.
  native.showWebPopup(address, toContent.map(layout.webPage));
  return group;
}

}  // namespace brevio
