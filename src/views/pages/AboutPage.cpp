#include "views/pages/AboutPage.h"

#include "views/main_screen/PhoneText.h"

namespace brevio {

using namespace phone;

namespace {
constexpr double kParagraphWidth = 298;
constexpr double kParagraphGap = 10;
constexpr double kButtonWidth = 320, kButtonHeight = 48;
constexpr double kButtonStep = 52;
constexpr double kLabelInset = 16;
// The row's arrow begins about 290 points in: a label ends short of it.
constexpr double kLabelRoom = 264;
constexpr double kBottomMargin = 20;
const engine::Color kBlack{0, 0, 0, 1};
}  // namespace

std::shared_ptr<AboutPage> AboutPage::create(const ViewContext& app, engine::Group& layer,
                                             Direction direction, std::function<void()> openNews) {
  auto page = std::make_shared<AboutPage>(app, std::move(openNews));
  page->build(layer, direction);
  return page;
}

void AboutPage::build(engine::Group& layer, Direction direction) {
  auto& display = app_.engine().display();
  group_ = display.newGroup(&layer);
  group_->name = "aboutPage";

  engine::ScrollViewOptions options = contentScrollOptions();
  scroll_ = engine::ScrollView::create(app_.engine(), group_.get(), std::move(options));
  scroll_->name = "aboutScroll";
  engine::Group& content = *scroll_->content();

  double y = 14;
  for (const std::string& paragraph : app_.settings().aboutParagraphs) {
    if (paragraph.empty()) continue;
    engine::TextStyle style{app_.globals().reg, 15, kBlack};
    style.wrapWidth = kParagraphWidth;
    auto text = display.newText(&content, paragraph, style);
    text->setAnchor(0, 0);
    text->setX((kScreenWidth - kParagraphWidth) / 2);
    text->setY(y);
    text->name = "aboutParagraph";
    y += text->height() + kParagraphGap;
  }
  y += 6;
  std::weak_ptr<AboutPage> weak = weak_from_this();
  news_ = addButton(content, y, "Latest from " + app_.settings().makerWebAddress, [weak] {
    if (auto self = weak.lock()) self->onNews();
  });
  news_->name = "newsButton";
  feedback_ = addButton(content, y + kButtonStep, "Have some feedback?", [weak] {
    if (auto self = weak.lock()) self->onFeedback();
  });
  feedback_->name = "feedbackButton";
  scroll_->setScrollHeight(y + kButtonStep + kButtonHeight + kBottomMargin);

  addPageTitle(display, group_.get(), "ABOUT");

  const double offset = startOffset(direction);
  group_->setX(offset);
  if (offset != 0) slideBy(app_.engine(), group_, -offset);
}

engine::ButtonPtr AboutPage::addButton(engine::Group& content, double top, const std::string& label,
                                       std::function<void()> onRelease) {
  engine::ButtonOptions options;
  options.defaultFile = "images/velmoraCats.png";
  options.overFile = "images/velmoraCats-hit.png";
  options.width = kButtonWidth;
  options.height = kButtonHeight;
  engine::TextStyle style{app_.globals().bold, 17, kBlack, engine::TextAlign::Left};
  // The maker's web address is a setting of any length, often one long word: cut it by
  // characters so that the label neither runs under the arrow nor off the screen.
  engine::TextStyle room = style;
  room.wrapWidth = kLabelRoom;
  options.label = fitCharactersOnOneLine(label, room);
  options.labelStyle = style;
  options.onRelease = std::move(onRelease);
  auto button = engine::Button::create(app_.engine(), &content, std::move(options));
  button->setX(kScreenWidth / 2);
  button->setY(top + kButtonHeight / 2);
  // Left-aligned on the row, in front of both images.
  button->label()->setAnchorX(0);
  button->label()->setX(-kButtonWidth / 2 + kLabelInset);
  return button;
}

void AboutPage::onNews() {
  if (!newsGuard_.take()) return;
  const auto keep = shared_from_this();
  news_->setEnabled(false);
  app_.playTap();
  if (openNews_) openNews_();
}

void AboutPage::onFeedback() {
  app_.playTap();
  app_.engine().native().openUrl(app_.settings().surveyPage);
}

void AboutPage::slideAway(double dx) {
  if (news_) news_->setEnabled(false);
  if (feedback_) feedback_->setEnabled(false);
  slideAwayBy(app_.engine(), group_, dx);
}

}  // namespace brevio
