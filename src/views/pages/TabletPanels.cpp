#include "views/pages/TabletPanels.h"

#include <string>

#include "engine/widgets/Press.h"
#include "views/navigation/TabletChrome.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kPanelCentreX = kScreenWidth / 2;
constexpr double kPanelCentreY = kContentHeight / 2;
// The Preferences panel's scroll view, under the title line of its 300 x 320 box.
constexpr double kPrefsViewWidth = 224, kPrefsViewHeight = 248;
constexpr double kPrefsViewTop = 44;
// The Information panel's 300 x 240 box: the text above the feedback button.
constexpr double kInfoBoxTop = kPanelCentreY - 120;
constexpr double kInfoTextWidth = 440;  // before the half scale
constexpr double kInfoTextTop = kInfoBoxTop + 40;
constexpr double kFeedbackW = 160, kFeedbackH = 25;
constexpr double kFeedbackY = kInfoBoxTop + 240 - 12 - kFeedbackH / 2;
constexpr double kInfoTextBottom = kFeedbackY - kFeedbackH / 2 - 8;

}  // namespace

std::shared_ptr<PreferencesPanel> PreferencesPanel::fill(PageHost& host, engine::Group& content) {
  auto panel = std::make_shared<PreferencesPanel>();
  engine::ScrollViewOptions options;
  options.left = kPanelCentreX - kPrefsViewWidth / 2;
  options.top = kPrefsViewTop;
  options.width = kPrefsViewWidth;
  options.height = kPrefsViewHeight;
  options.maskFile = "images/prefsMask2.png";
  options.hideScrollBar = true;
  options.backgroundColor = engine::Color{0.89, 0.9, 0.92, 1};
  panel->scroll_ = engine::ScrollView::create(host.context().engine(), &content, options);
  panel->scroll_->name = "preferencesScroll";
  panel->content_ =
      PreferencesContent::create(host, *panel->scroll_->content(), PreferencesLayout::tablet());
  panel->scroll_->setScrollHeight(panel->content_->height());
  return panel;
}

std::shared_ptr<InformationPanel> InformationPanel::fill(const ViewContext& app,
                                                         engine::Group& content) {
  auto panel = std::make_shared<InformationPanel>(app);
  panel->build(content);
  return panel;
}

void InformationPanel::build(engine::Group& content) {
  auto& display = app_.engine().display();
  std::string text;
  for (const std::string& paragraph : app_.settings().aboutParagraphs) {
    if (paragraph.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += paragraph;
  }
  const double width = kInfoTextWidth * kTextScale;
  engine::ScrollViewOptions options;
  options.left = kPanelCentreX - width / 2;
  options.top = kInfoTextTop;
  options.width = width;
  options.height = kInfoTextBottom - kInfoTextTop;
  options.hideBackground = true;
  scroll_ = engine::ScrollView::create(app_.engine(), &content, options);
  scroll_->name = "informationScroll";
  engine::TextStyle style{app_.globals().reg, 14, kBlack};
  style.wrapWidth = kInfoTextWidth;
  auto block = addText(display, scroll_->content().get(), text, style);
  block->setAnchor(0, 0);
  block->name = "informationText";
  scroll_->setScrollHeight(block->height() * kTextScale);
  buildFeedback(content, kFeedbackY);
}

void InformationPanel::buildFeedback(engine::Group& content, double centreY) {
  auto& engine = app_.engine();
  auto& display = engine.display();
  auto button = display.newGroup(&content);
  button->name = "feedbackButton";
  feedbackImage_ =
      display.newImage(button.get(), "images/velmoraCats@2.png", kFeedbackW, kFeedbackH);
  feedbackImage_->setX(kPanelCentreX);
  feedbackImage_->setY(centreY);
  engine::TextStyle style{app_.globals().bold, 16, kBlack, engine::TextAlign::Center};
  auto label = addText(display, button.get(), "Have some feedback?", style);
  label->setX(kPanelCentreX);
  label->setY(centreY);
  std::weak_ptr<InformationPanel> weak = weak_from_this();
  engine::DisplayObject* image = feedbackImage_.get();
  engine::PressOptions press;
  press.look = [image](bool down) { image->setAlpha(down ? 0.3 : 1); };
  // A finger that slides off the button before it lifts does not open the survey.
  press.onAct = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->app_.playTap();
    self->app_.engine().native().openUrl(self->app_.settings().surveyPage);
  };
  engine::addPress(engine, *feedbackImage_, std::move(press));
}

std::shared_ptr<AddPostPanel> AddPostPanel::open(const ViewContext& app, engine::Group& layer) {
  auto panel = std::make_shared<AddPostPanel>(app);
  panel->build(layer);
  return panel;
}

AddPostPanel::~AddPostPanel() { remove(); }

void AddPostPanel::build(engine::Group& layer) {
  auto& engine = app_.engine();
  // The web view takes the place and the alpha of this hidden rectangle, which fades.
  place_ = engine.display().newRect(&layer, kWebWidth, kWebHeight);
  place_->setX(kPanelCentreX);
  place_->setY(kPanelCentreY);
  place_->setVisible(false);
  place_->setAlpha(0);
  place_->name = "postWebPlace";
  const engine::Bounds area{kPanelCentreX - kWebWidth / 2, kPanelCentreY - kWebHeight / 2,
                            kPanelCentreX + kWebWidth / 2, kPanelCentreY + kWebHeight / 2};
  auto& native = engine.native();
  web_ = native.createWebView(app_.settings().postFormPage, area, 0);
  native.followObject(web_, place_);
  engine::TweenParams in;
  in.time = kFadeIn;
  in.easing = engine::Easing::OutExpo;
  in.alpha = 1;
  engine.tweens().to(place_, std::move(in));
}

void AddPostPanel::fadeOut() {
  if (!place_) return;
  auto& engine = app_.engine();
  engine.tweens().cancelAll(place_.get());
  engine::TweenParams out;
  out.time = kFadeOut;
  out.easing = engine::Easing::InExpo;
  out.alpha = 0;
  engine.tweens().to(place_, std::move(out));
}

void AddPostPanel::remove() {
  if (web_) app_.engine().native().removeView(web_);
  web_ = 0;
  if (place_) place_->removeSelf();
  place_.reset();
}

}  // namespace brevio
