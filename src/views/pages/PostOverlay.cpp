#include "views/pages/PostOverlay.h"

#include <vector>

#include "views/navigation/PhoneChrome.h"

namespace brevio {

using namespace phone;

namespace {
constexpr double kWebTop = 20;
constexpr double kWebHeight = 410;
constexpr double kCloseBarHeight = 50;
constexpr engine::Ms kListenDelay{250};
constexpr double kHelpLineStep = 20;
const engine::Color kDarkLayer{0, 0, 0, 0.8};
const engine::Color kBarTop{0.3, 0.3, 0.3, 1};
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

const std::vector<std::string>& helpLines() {
  static const std::vector<std::string> lines{"If the page does not load, please",
                                              "check your internet connection", "and try again."};
  return lines;
}

bool swallow(const engine::TouchEvent&) { return true; }

// The overlay moves up and down by a whole screen height over the page slide's 250 ms.
void slideDownBy(engine::Engine& engine, const engine::GroupPtr& group, double dy,
                 std::function<void()> done = {}) {
  engine::TweenParams p;
  p.time = kSlideTime;
  p.y = group->y() + dy;
  p.onComplete = std::move(done);
  engine.tweens().to(group, std::move(p));
}
}  // namespace

std::shared_ptr<PostOverlay> PostOverlay::open(const ViewContext& app, engine::Group& parent,
                                               std::function<void()> closed) {
  auto overlay = std::make_shared<PostOverlay>(app);
  overlay->closed_ = std::move(closed);
  overlay->build(parent);
  return overlay;
}

PostOverlay::~PostOverlay() { remove(); }

void PostOverlay::build(engine::Group& parent) {
  auto& engine = app_.engine();
  auto& display = engine.display();
  group_ = display.newGroup(&parent);
  group_->name = "postOverlay";
  group_->setY(kScreenHeight);

  auto dark = display.newRect(group_.get(), kScreenWidth, kScreenHeight, kDarkLayer);
  dark->setAnchor(0, 0);
  dark->name = "postDarkLayer";
  dark->addTouchListener(swallow);
  dark->addTapListener([](const engine::TapEvent&) { return true; });

  engine::TextStyle helpStyle{app_.globals().bold, 15, kWhite, engine::TextAlign::Center};
  const double middle = kWebTop + kWebHeight / 2;
  for (std::size_t i = 0; i < helpLines().size(); ++i) {
    auto line = display.newText(group_.get(), helpLines()[i], helpStyle);
    line->setX(kScreenWidth / 2);
    line->setY(middle + (static_cast<double>(i) - 1) * kHelpLineStep);
    line->name = "postHelp";
  }
  buildCloseBar();

  // The web view takes the place of this hidden rectangle, so it slides with the group.
  auto place = display.newRect(group_.get(), kScreenWidth, kWebHeight);
  place->setAnchor(0, 0);
  place->setY(kWebTop);
  place->setVisible(false);
  place->name = "postWebPlace";
  auto& native = engine.native();
  web_ = native.createWebView(app_.settings().postFormPage,
                              engine::Bounds{0, kScreenHeight + kWebTop, kScreenWidth,
                                             kScreenHeight + kWebTop + kWebHeight},
                              1, helpLines());
  native.followObject(web_, place);

  std::weak_ptr<PostOverlay> weak = weak_from_this();
  listen_ = engine.runtime().setTimeout(kListenDelay, [weak] {
    if (auto self = weak.lock()) {
      self->listening_ = true;
      self->listen_ = 0;
    }
  });
  slideDownBy(engine, group_, -kScreenHeight);
}

void PostOverlay::buildCloseBar() {
  auto& display = app_.engine().display();
  auto bar = display.newRect(group_.get(), kScreenWidth, kCloseBarHeight, kBarTop);
  bar->setGradientBottom(kBlack);
  bar->setAnchor(0, 0);
  bar->setY(kScreenHeight - kCloseBarHeight);
  bar->name = "postCloseBar";
  // A button for the keyboard too: it hears touches as well, so it would not take the ring else.
  bar->setFocusable(true);
  std::weak_ptr<PostOverlay> weak = weak_from_this();
  bar->addTouchListener([weak](const engine::TouchEvent& e) {
    auto self = weak.lock();
    if (!self) return true;
    if (e.phase == engine::TouchPhase::Ended && self->listening_) self->close();
    return true;
  });
  bar->addTapListener([](const engine::TapEvent&) { return true; });
  engine::TextStyle style{app_.globals().bold, 17, kWhite, engine::TextAlign::Center};
  auto label = display.newText(group_.get(), "Click to Close", style);
  label->setX(kScreenWidth / 2);
  label->setY(kScreenHeight - kCloseBarHeight / 2);
  label->name = "postCloseLabel";
}

void PostOverlay::close() {
  if (closing_ || !group_) return;
  closing_ = true;
  listening_ = false;
  std::weak_ptr<PostOverlay> weak = weak_from_this();
  slideDownBy(app_.engine(), group_, kScreenHeight, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->remove();
    if (auto closed = std::move(self->closed_)) closed();
  });
}

void PostOverlay::remove() {
  auto& engine = app_.engine();
  if (listen_) engine.runtime().cancelTimer(listen_);
  listen_ = 0;
  if (web_) engine.native().removeView(web_);
  web_ = 0;
  if (group_) group_->removeSelf();
  group_.reset();
}

}  // namespace brevio
