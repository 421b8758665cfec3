#include "views/main_screen/SidePanelView.h"

#include <utility>

#include "views/navigation/TabletChrome.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kCloseW = 30, kCloseH = 16;
constexpr double kCloseInset = 10;
constexpr engine::Color kDim{0, 0, 0, 0.55};
constexpr engine::Color kTitleGrey{0.35, 0.35, 0.37, 1};
constexpr engine::Color kLabelShadow{1, 1, 1, 0.6};

const SidePanelSpec kSpecs[] = {
    {"post", "images/addPostBtn-iPad.png", "images/addPostBtnHit-iPad.png", 49, 14, "Add Post",
     "images/prefsBox2.png", 300, 320, "Cancel"},
    {"info", "images/tabicon4New-iPad.png", "images/tabicon4NewHit-iPad.png", 26, 13, "Information",
     "images/prefsBox.png", 300, 240, "Done"},
    {"prefs", "images/tabIcon1-iPad.png", "images/tabIcon1Hit-iPad.png", 13, 13, "Preferences",
     "images/prefsBox2.png", 300, 320, "Done"},
};

}  // namespace

const SidePanelSpec& sidePanelSpec(SidePanelKind kind) { return kSpecs[static_cast<int>(kind)]; }

std::shared_ptr<SidePanelView> SidePanelView::open(const ViewContext& app, engine::Group& layer,
                                                   SidePanelKind kind,
                                                   std::function<void()> onClosing,
                                                   std::function<void()> onClosed) {
  auto view = std::make_shared<SidePanelView>(app, kind);
  view->onClosing_ = std::move(onClosing);
  view->onClosed_ = std::move(onClosed);
  view->build(layer);
  return view;
}

void SidePanelView::build(engine::Group& layer) {
  auto& engine = app_.engine();
  auto& display = engine.display();
  const SidePanelSpec& spec = sidePanelSpec(kind_);

  // Over the side bar and under the panel; it takes every touch and tap while the panel is up.
  dim_ = display.newRect(&layer, kScreenWidth, kVisibleHeight, kDim);
  dim_->setAnchor(0, 0);
  dim_->setY(kVisibleTop);
  dim_->setAlpha(0.01);
  dim_->name = "panelDim";
  dim_->addTouchListener([](const engine::TouchEvent&) { return true; });
  dim_->addTapListener([](const engine::TapEvent&) { return true; });

  panel_ = display.newGroup(&layer);
  panel_->name = std::string(spec.id) + "Panel";
  panel_->setY(kContentHeight);  // one content height below its place
  const double centreX = kScreenWidth / 2, centreY = kContentHeight / 2;
  auto box = display.newImage(panel_.get(), spec.box, spec.boxW, spec.boxH);
  box->setX(centreX);
  box->setY(centreY);
  const double boxTop = centreY - spec.boxH / 2;
  const double boxLeft = centreX - spec.boxW / 2;
  const double lineY = boxTop + kCloseInset + kCloseH / 2;

  std::weak_ptr<SidePanelView> weak = weak_from_this();
  engine::ButtonOptions close;
  close.defaultFile = "images/greyBtn.png";
  close.overFile = "images/greyBtn-hit.png";
  close.width = kCloseW;
  close.height = kCloseH;
  close.onRelease = [weak] {
    if (auto self = weak.lock()) self->close();
  };
  closeButton_ = engine::Button::create(engine, panel_.get(), std::move(close));
  closeButton_->setX(boxLeft + kCloseInset + kCloseW / 2);
  closeButton_->setY(lineY);
  closeButton_->name = "panelClose";
  engine::TextStyle labelStyle{app_.globals().reg, 14, kBlack, engine::TextAlign::Center};
  engine::TextStyle shadowStyle = labelStyle;
  shadowStyle.color = kLabelShadow;
  auto shadow = addText(display, closeButton_.get(), spec.closeLabel, shadowStyle);
  shadow->setY(0.5);
  auto label = addText(display, closeButton_.get(), spec.closeLabel, labelStyle);
  label->name = "panelCloseLabel";

  engine::TextStyle titleStyle{app_.globals().bold, 18, kTitleGrey};
  auto title = addText(display, panel_.get(), spec.title, titleStyle);
  title->setX(centreX);
  title->setY(lineY);
  title->name = "panelTitle";

  content_ = display.newGroup(panel_.get());
  content_->name = "panelContent";

  engine::TweenParams fade;
  fade.time = kFadeTime;
  fade.alpha = 1;
  engine.tweens().to(dim_, std::move(fade));
  engine::TweenParams up;
  up.time = kSlideTime;
  up.easing = engine::Easing::OutExpo;
  up.y = 0;
  engine.tweens().to(panel_, std::move(up));
}

void SidePanelView::close() {
  if (closing_) return;
  closing_ = true;
  const auto keep = shared_from_this();
  auto& engine = app_.engine();
  if (closeButton_) closeButton_->setEnabled(false);
  if (onClosing_) onClosing_();
  engine.tweens().cancelAll(dim_.get());
  engine.tweens().cancelAll(panel_.get());
  engine::TweenParams fade;
  fade.time = kFadeTime;
  fade.alpha = 0.01;
  engine.tweens().to(dim_, std::move(fade));
  engine::TweenParams down;
  down.time = kSlideTime;
  down.easing = engine::Easing::InExpo;
  down.y = kContentHeight;  // one content height below its place
  std::weak_ptr<SidePanelView> weak = weak_from_this();
  down.onComplete = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->remove();
    if (self->onClosed_) self->onClosed_();
  };
  engine.tweens().to(panel_, std::move(down));
}

void SidePanelView::remove() {
  if (dim_) dim_->removeSelf();
  if (panel_) panel_->removeSelf();
}

}  // namespace brevio
