#include "views/stories/TabletDetailView.h"

#include <utility>

#include "views/main_screen/PhoneText.h"
#include "views/navigation/TabletChrome.h"
#include "records/story/CategoryCode.h"
#include "views/stories/DetailActions.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kExpiryBarHeight = 17;
constexpr double kBarInset = 8;
constexpr double kTextWidth = 230;
constexpr double kTextLeft = kMainCentreX - kTextWidth / 2;
constexpr double kButtonW = 160, kButtonH = 25, kButtonStep = 28;
constexpr double kLabelInset = 6;
constexpr double kCardWidth = 236, kCardRadius = 7;
constexpr double kStarSize = 14;
constexpr engine::Color kBarGrey{0.88, 0.88, 0.89, 1};
constexpr engine::Color kBarTextGrey{0.4, 0.4, 0.42, 1};
constexpr engine::Color kCardGrey{0.9, 0.9, 0.91, 1};

}  // namespace

std::shared_ptr<TabletDetailView> TabletDetailView::create(TabletNavigator& nav, int categoryIndex,
                                                           DetailRecord record) {
  auto view = std::make_shared<TabletDetailView>(nav, categoryIndex, std::move(record));
  view->build();
  return view;
}

std::shared_ptr<TabletDetailView> TabletDetailView::createFromMonth(TabletNavigator& nav,
                                                                    DetailRecord record) {
  auto view = std::make_shared<TabletDetailView>(nav, kCoursesIndex, std::move(record));
  view->fromMonth_ = true;
  view->build();
  return view;
}

TabletDetailView::TabletDetailView(TabletNavigator& nav, int categoryIndex, DetailRecord record)
    : nav_(nav), index_(categoryIndex), record_(std::move(record)) {
  texts_ = detailTexts(record_, DetailContext{categoryIndex, nav_.data().selectedStoryCat,
                                              nav_.context().settings().storyPageBase});
}

void TabletDetailView::build() {
  auto& engine = nav_.context().engine();
  engine::Group& panel = nav_.detailPanel();
  engine::Group& list = nav_.listPanel();
  nav_.scroller().stop();
  emptyPanel(engine, panel);
  nav_.clearHeaderButtons();
  nav_.setBrevioDepth(fromMonth_ ? BrevioDepth::Month2 : BrevioDepth::Detail);
  content_ = newPanelContent(engine, panel, "storyDetail");
  buildBody();
  buildHeader();

  MomentumScroller& scroller = nav_.scroller();
  scroller.detach();
  scroller.attach(std::static_pointer_cast<engine::Group>(panel.shared_from_this()));

  // The detail comes in from the right while the list goes out to the left; the list's slide
  // ends by removing the content it moved, whatever has been built into the panel since.
  panel.setX(kSlideDistance);
  slideTo(engine, panel.shared_from_this(), 0);
  engine::GroupPtr listContent =
      list.numChildren() > 0 ? std::static_pointer_cast<engine::Group>(list.child(0)) : nullptr;
  engine.tweens().cancelAll(&list);
  if (fromMonth_) {
    // The month view and the list wait off screen for the way back.
    engine::Group& month = nav_.monthPanel();
    engine.tweens().cancelAll(&month);
    slideTo(engine, month.shared_from_this(), -kSlideDistance);
    slideTo(engine, list.shared_from_this(), -kSlideDistance);
  } else {
    slideTo(engine, list.shared_from_this(), -kSlideDistance, removeWhenDone(listContent));
  }
}

void TabletDetailView::buildHeader() {
  const ViewContext& app = nav_.context();
  std::weak_ptr<TabletDetailView> weak = weak_from_this();
  nav_.setHeaderTitle(texts_.headerTitleTablet);

  back_ = addHeaderBackButton(app.engine(), nav_.headerButtons(), [weak] {
    if (auto self = weak.lock()) self->onBack();
  });

  if (texts_.showsStar() && std::holds_alternative<Story>(record_)) {
    const bool on = isFavourite(app.engine().files(), texts_.storyId);
    engine::ButtonOptions star;
    star.defaultFile = std::string(on ? kStarOnImage : kStarOffImage);
    star.width = star.height = kStarSize;
    star.onRelease = [weak] {
      if (auto self = weak.lock()) self->onStar();
    };
    star_ = engine::Button::create(app.engine(), &nav_.headerButtons(), std::move(star));
    star_->setX(kScreenWidth - kHeaderInset - kStarSize / 2);
    star_->setY(kHeaderMiddle);
    star_->name = on ? "starOn" : "starOff";
  }
}

double TabletDetailView::buildBody() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  engine::Group* content = content_.get();
  const std::string& bold = app.globals().bold;
  const std::string& reg = app.globals().reg;

  auto bar = display.newRect(content, kMainWidth, kExpiryBarHeight, kBarGrey);
  bar->setAnchor(0, 0);
  bar->setX(kMainLeft);
  bar->setY(kPanelTop);
  const double barMiddle = kPanelTop + kExpiryBarHeight / 2;
  engine::TextStyle barStyle{bold, 16, kBarTextGrey};
  auto expiry = addText(display, content, texts_.expiryLine, barStyle);
  expiry->name = "expiryText";
  expiry->setX(kMainCentreX);
  expiry->setY(barMiddle);
  if (texts_.payLabel) {
    auto pay = addText(display, content, *texts_.payLabel, barStyle);
    pay->setAnchorX(1);
    pay->setX(kScreenWidth - kBarInset);
    pay->setY(barMiddle);
    pay->name = "payLabel";
  }

  auto block = [&](const std::string& text, const std::string& font, double size, double top) {
    engine::TextStyle style{font, size, kBlack};
    style.wrapWidth = kTextWidth / kTextScale;
    auto t = addText(display, content, text, style);
    t->setAnchor(0, 0);
    t->setX(kTextLeft);
    t->setY(top);
    return top + t->height() * kTextScale;
  };
  auto centred = [&](const std::string& text, double middle) {
    engine::TextStyle style{bold, 20, kBlack};
    auto t = addText(display, content, text, style);
    t->setX(kMainCentreX);
    t->setY(middle);
    return t;
  };

  double y = block(texts_.heading, bold, 22, kPanelTop + kExpiryBarHeight + 10);
  y = block(texts_.bodyText, reg, 20, y + 2);

  // The contact buttons on their card.
  const int contacts = 1 + (texts_.phoneNumber ? 1 : 0) + (texts_.webAddress ? 1 : 0);
  const double cardTop = y + 14;
  auto card = display.newRect(content, kCardWidth, cardHeight(contacts), kCardGrey);
  card->setCornerRadius(kCardRadius);
  card->setAnchor(0, 0);
  card->setX(kMainCentreX - kCardWidth / 2);
  card->setY(cardTop);
  card->name = "contactCard";
  centred(std::string(kContactDetailsLabel), cardTop + 24)->name = "contactDetails";

  std::weak_ptr<TabletDetailView> weak = weak_from_this();
  constexpr bool kOnTablet = true;
  auto act = [weak](void (*fn)(const ViewContext&, const DetailTexts&, bool)) {
    return [weak, fn] {
      if (auto self = weak.lock()) fn(self->nav_.context(), self->texts_, kOnTablet);
    };
  };
  double buttonY = cardTop + 60;
  addButton(buttonY, texts_.emailLabel, [weak] {
    if (auto self = weak.lock()) emailContact(self->nav_.context(), self->texts_);
  });
  if (texts_.phoneNumber) {
    buttonY += kButtonStep;
    addButton(buttonY, *texts_.phoneNumber, act(&callContact));
  }
  if (texts_.webAddress) {
    buttonY += kButtonStep;
    addButton(buttonY, texts_.webLabel, [weak] {
      if (auto self = weak.lock()) openContactSite(self->nav_.context(), self->texts_);
    });
  }
  y = cardTop + cardHeight(contacts);
  centred(std::string(kShareThisLabel), y + 18)->name = "shareThis";
  addButton(y + 44, std::string(kShareRowLabel), [weak] {
    if (auto self = weak.lock())
      shareDetail(self->nav_.context(), self->texts_, self->nav_.popupParent());
  });
  return y + 44 + kButtonH;
}

double TabletDetailView::addButton(double centreY, const std::string& label,
                                   std::function<void()> action) {
  const ViewContext& app = nav_.context();
  engine::ButtonOptions options;
  options.defaultFile = "images/velmoraBlank.png";
  options.overFile = "images/velmoraBlank-hit.png";
  options.width = kButtonW;
  options.height = kButtonH;
  options.onRelease = std::move(action);
  auto button = engine::Button::create(app.engine(), content_.get(), std::move(options));
  button->setX(kMainCentreX);
  button->setY(centreY);
  button->name = "detailButton";
  // The label at half scale, like every text of the tablet, over the button's images; one too
  // long for the button (a phone number with notes, say) is cut with "..." to stay on it.
  engine::TextStyle style{app.globals().bold, 18, kWhite, engine::TextAlign::Center};
  engine::TextStyle fitting = style;
  fitting.wrapWidth = (kButtonW - 2 * kLabelInset) / kTextScale;
  auto text = addText(app.engine().display(), button.get(), fitOnOneLine(label, fitting), style);
  text->name = "buttonLabel";
  return centreY + kButtonStep;
}

void TabletDetailView::onBack() {
  if (!backGuard_.take()) return;
  const auto keep = shared_from_this();
  auto& engine = nav_.context().engine();
  nav_.context().playTap();
  if (back_) back_->setEnabled(false);
  engine::Group& panel = nav_.detailPanel();
  engine.tweens().cancelAll(&panel);
  slideTo(engine, panel.shared_from_this(), kSlideDistance, removeWhenDone(content_));
  if (fromMonth_) {
    nav_.backToMonthView();
    return;
  }
  nav_.createCategoryList(index_, Direction::Left);
}

void TabletDetailView::onStar() {
  const Story* story = std::get_if<Story>(&record_);
  if (!story || !texts_.favouritesKey || !star_) return;
  const bool on = starStory(nav_.context(), *story, texts_);
  star_->setImages(std::string(on ? kStarOnImage : kStarOffImage), "");
  star_->name = on ? "starOn" : "starOff";
  // On a tablet the favourites and the menu's count follow at once.
  nav_.loadFavourites();
}

}  // namespace brevio
