#include "views/navigation/PhoneChrome.h"

#include <utility>

#include "views/navigation/ViewContext.h"

namespace brevio::phone {

namespace {
// How far a title-bar button stands in from the end of the bar.
constexpr double kBarButtonInset = 8;
}  // namespace

ScaledSize scaled(const ViewContext& app, double w, double h) {
  const auto& s = app.globals().buttonScale;
  return s ? ScaledSize{w * s->x, h * s->y} : ScaledSize{w, h};
}

engine::TextPtr addPageTitle(engine::Display& display, engine::Group* parent,
                             const std::string& text) {
  engine::TextStyle style;
  style.font = kPageTitleFont;
  style.size = kPageTitleSize;
  style.color = kTitleBlue;
  auto title = display.newText(parent, text, style);
  title->setX(kScreenWidth / 2);
  title->setY(kTitleBarMiddle);
  title->name = "pageTitle";
  return title;
}

engine::ButtonPtr addTitleBarButton(const ViewContext& app, engine::Group* parent, BarEnd end,
                                    const std::string& normal, const std::string& pressed, double w,
                                    double h, std::function<void()> onRelease) {
  const ScaledSize size = scaled(app, w, h);
  engine::ButtonOptions options;
  options.defaultFile = normal;
  options.overFile = pressed;
  options.width = size.w;
  options.height = size.h;
  options.onRelease = std::move(onRelease);
  auto button = engine::Button::create(app.engine(), parent, std::move(options));
  button->setX(end == BarEnd::Left ? kBarButtonInset + size.w / 2
                                   : kScreenWidth - kBarButtonInset - size.w / 2);
  button->setY(kTitleBarMiddle);
  return button;
}

void slideTo(engine::Engine& engine, const engine::ObjectPtr& obj, double x,
             std::function<void()> done) {
  if (!obj) return;
  engine::TweenParams p;
  p.time = kSlideTime;
  p.x = x;
  p.onComplete = std::move(done);
  engine.tweens().to(obj, std::move(p));
}

void slideBy(engine::Engine& engine, const engine::ObjectPtr& obj, double dx,
             std::function<void()> done) {
  if (!obj) return;
  slideTo(engine, obj, obj->x() + dx, std::move(done));
}

void slideAwayBy(engine::Engine& engine, const engine::ObjectPtr& obj, double dx) {
  if (!obj) return;
  std::weak_ptr<engine::DisplayObject> weak = obj;
  slideBy(engine, obj, dx, [weak] {
    if (auto o = weak.lock()) o->removeSelf();
  });
}

double startOffset(Direction direction) { return slideInOffset(direction, kSlideDistance); }

engine::ScrollViewOptions contentScrollOptions() {
  engine::ScrollViewOptions options;
  options.left = 0;
  options.top = kTitleBarHeight;
  options.width = kScreenWidth;
  options.height = kContentHeight;
  options.maskFile = "images/brevioMask.png";
  return options;
}

void addTabBarShield(engine::Display& display, engine::Group* parent) {
  auto strip = display.newRect(parent, kScreenWidth, kTabBarHeight, engine::Color{1, 1, 1, 1});
  strip->setAnchor(0, 0);
  strip->setY(kScreenHeight - kTabBarHeight);
  strip->setAlpha(0.01);
  strip->addTouchListener([](const engine::TouchEvent&) { return true; });
  strip->addTapListener([](const engine::TapEvent&) { return true; });
}

}  // namespace brevio::phone
