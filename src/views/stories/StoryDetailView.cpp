#include "views/stories/StoryDetailView.h"

#include <utility>

#include "views/main_screen/PhoneText.h"
#include "records/story/CategoryCode.h"
#include "views/stories/DetailActions.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

using namespace phone;

namespace {

constexpr double kExpiryBarHeight = 40;
constexpr double kTextLeft = 14;
constexpr double kTextWidth = 280;
constexpr double kBarTextInset = 8;
constexpr double kRowWidth = 320, kRowHeight = 50, kRowStep = 48;
// A label keeps this far from the row's ends.
constexpr double kLabelInset = 10;
constexpr double kStarSize = 30;
constexpr engine::Color kExpiryBarGrey{0.27, 0.28, 0.3, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

}  // namespace

std::shared_ptr<StoryDetailView> StoryDetailView::create(PhoneNavigator& nav, int categoryIndex,
                                                         std::size_t itemIndex) {
  auto record = detailRecordAt(nav.data(), categoryIndex, itemIndex);
  if (!record) return nullptr;
  return create(nav, categoryIndex, std::move(*record));
}

std::shared_ptr<StoryDetailView> StoryDetailView::create(PhoneNavigator& nav, int categoryIndex,
                                                         DetailRecord record) {
  auto view = std::make_shared<StoryDetailView>(nav, categoryIndex, std::move(record));
  view->build();
  return view;
}

StoryDetailView::StoryDetailView(PhoneNavigator& nav, int categoryIndex, DetailRecord record)
    : nav_(nav), index_(categoryIndex), record_(std::move(record)) {
  texts_ = detailTexts(record_, DetailContext{categoryIndex, nav_.data().selectedStoryCat,
                                              nav_.context().settings().storyPageBase});
}

void StoryDetailView::build() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  nav_.setBrevioDepth(BrevioDepth::Detail);
  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "storyDetail";
  group_->setX(kSlideDistance);

  engine::ScrollViewOptions options = contentScrollOptions();
  body_ = engine::ScrollView::create(app.engine(), group_.get(), std::move(options));
  body_->name = "detailBody";
  body_->setScrollHeight(buildBody(*body_->content()));

  addTabBarShield(display, group_.get());

  buildHeader();
}

void StoryDetailView::buildHeader() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  std::weak_ptr<StoryDetailView> weak = weak_from_this();
  back_ = addTitleBarButton(app, group_.get(), BarEnd::Left, "images/backBtn.png",
                            "images/backBtn-hit.png", 36, 29, [weak] {
                              if (auto self = weak.lock()) self->onBack();
                            });
  back_->name = "backButton";
  auto title = addPageTitle(display, group_.get(), texts_.headerTitlePhone);
  title->name = "detailTitle";
  if (texts_.showsStar() && std::holds_alternative<Story>(record_)) {
    const bool on = isFavourite(app.engine().files(), texts_.storyId);
    const std::string file(on ? kStarOnImage : kStarOffImage);
    star_ =
        addTitleBarButton(app, group_.get(), BarEnd::Right, file, "", kStarSize, kStarSize, [weak] {
          if (auto self = weak.lock()) self->onStar();
        });
    star_->name = on ? "starOn" : "starOff";
  }
}

double StoryDetailView::buildBody(engine::Group& content) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  const std::string& bold = app.globals().bold;
  const std::string& reg = app.globals().reg;

  auto bar = display.newRect(&content, kScreenWidth, kExpiryBarHeight, kExpiryBarGrey);
  bar->setAnchor(0, 0);
  engine::TextStyle barStyle{bold, 14, kWhite};
  auto expiry = display.newText(&content, texts_.expiryLine, barStyle);
  expiry->name = "expiryText";
  expiry->setY(kExpiryBarHeight / 2);
  if (texts_.payLabel) {
    expiry->setAnchorX(0);
    expiry->setX(kBarTextInset);
    auto pay = display.newText(&content, *texts_.payLabel, barStyle);
    pay->setAnchorX(1);
    pay->setX(kScreenWidth - kBarTextInset);
    pay->setY(kExpiryBarHeight / 2);
    pay->name = "payLabel";
  } else {
    expiry->setX(kScreenWidth / 2);
  }

  auto block = [&](const std::string& text, const std::string& font, double size, double top) {
    engine::TextStyle style{font, size, kBlack};
    style.wrapWidth = kTextWidth;
    auto t = display.newText(&content, text, style);
    t->setAnchor(0, 0);
    t->setX(kTextLeft);
    t->setY(top);
    return top + t->height();
  };
  double y = block(texts_.heading, bold, 17, kExpiryBarHeight + 14);
  y = block(texts_.bodyText, reg, 15, y + 6);
  y = block(std::string(kContactDetailsLabel), bold, 16, y + 40) + 6;

  std::weak_ptr<StoryDetailView> weak = weak_from_this();
  auto act = [weak](void (StoryDetailView::*fn)()) {
    return [weak, fn] {
      if (auto self = weak.lock()) ((*self).*fn)();
    };
  };
  y = addRow(content, y, texts_.emailLabel, act(&StoryDetailView::onEmail));
  if (texts_.phoneNumber)
    y = addRow(content, y, *texts_.phoneNumber, act(&StoryDetailView::onPhone));
  if (texts_.webAddress) y = addRow(content, y, texts_.webLabel, act(&StoryDetailView::onWeb));
  y = block(std::string(kShareThisLabel), bold, 16, y + 18) + 6;
  y = addRow(content, y, std::string(kShareRowLabel), act(&StoryDetailView::onShare));
  // The content reaches 50 points below the middle of the share row.
  return y - kRowStep + kRowHeight / 2 + 50;
}

double StoryDetailView::addRow(engine::Group& content, double top, const std::string& label,
                               std::function<void()> action) {
  const ViewContext& app = nav_.context();
  engine::ButtonOptions options;
  options.defaultFile = "images/velmoraBlank.png";
  options.overFile = "images/velmoraBlank-hit.png";
  options.width = kRowWidth;
  options.height = kRowHeight;
  // White reads best on the row image's dark blue.
  options.labelStyle = engine::TextStyle{app.globals().bold, 16, kWhite, engine::TextAlign::Center};
  // A label too long for the row (a phone number with notes, say) is cut with "..." to stay on
  // it; the row still acts on the whole contact.
  engine::TextStyle fitting = options.labelStyle;
  fitting.wrapWidth = kRowWidth - 2 * kLabelInset;
  options.label = fitOnOneLine(label, fitting);
  options.onRelease = std::move(action);
  auto row = engine::Button::create(app.engine(), &content, std::move(options));
  row->setX(kScreenWidth / 2);
  row->setY(top + kRowHeight / 2);
  row->name = "detailRow";
  return top + kRowStep;
}

void StoryDetailView::slideIn(std::function<void()> done) {
  slideBy(nav_.context().engine(), group_, -kSlideDistance, std::move(done));
}

void StoryDetailView::slideAway(double dx) {
  if (back_) back_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, dx);
}

void StoryDetailView::onBack() {
  if (!backGuard_.take()) return;
  const auto keep = shared_from_this();
  nav_.context().playTap();
  back_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, kSlideDistance);
  if (dayText_) {
    nav_.createDayList(*dayText_, Direction::Left);
    return;
  }
  nav_.createBrevio2(index_, Direction::Left);
}

void StoryDetailView::onStar() {
  const Story* story = std::get_if<Story>(&record_);
  if (!story || !texts_.favouritesKey || !star_) return;
  const bool on = starStory(nav_.context(), *story, texts_);
  star_->setImages(std::string(on ? kStarOnImage : kStarOffImage), "");
  star_->name = on ? "starOn" : "starOff";
}

void StoryDetailView::onEmail() { emailContact(nav_.context(), texts_); }

void StoryDetailView::onPhone() { callContact(nav_.context(), texts_, false); }

void StoryDetailView::onWeb() { openContactSite(nav_.context(), texts_); }

void StoryDetailView::onShare() { shareDetail(nav_.context(), texts_, nullptr); }

}  // namespace brevio
