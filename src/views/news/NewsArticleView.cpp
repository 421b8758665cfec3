#include "views/news/NewsArticleView.h"

#include "rules/news/ArticleText.h"
#include "views/news/NewsRows.h"

namespace brevio {

using namespace phone;

namespace {

constexpr double kTextLeft = 14;
constexpr double kTextWidth = 280;
constexpr double kButtonWidth = 320, kButtonHeight = 50;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

}  // namespace

NewsArticleTexts newsArticleTexts(const RssItem& item, std::size_t titleCharacters) {
  const std::optional<std::string> title = shownTitle(item.title());
  return NewsArticleTexts{articleHeaderTitle(title, titleCharacters), articleHeading(title),
                          articleBodyText(shownText(item.description())),
                          articleButtonLink(item.link())};
}

std::shared_ptr<NewsArticleView> NewsArticleView::create(PhoneNewsNavigator& nav,
                                                         const RssItem& item) {
  print_r(newsItemDump(item));
  auto view =
      std::make_shared<NewsArticleView>(nav, newsArticleTexts(item, kPhoneArticleTitleCharacters));
  view->build();
  return view;
}

void NewsArticleView::build() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "newsArticle";
  group_->setX(kSlideDistance);

  engine::ScrollViewOptions options = contentScrollOptions();
  body_ = engine::ScrollView::create(app.engine(), group_.get(), std::move(options));
  body_->name = "articleBody";
  body_->setScrollHeight(buildBody(*body_->content()));

  addTabBarShield(display, group_.get());

  auto title = addPageTitle(display, group_.get(), texts_.headerTitle);
  title->name = "articleTitle";
  std::weak_ptr<NewsArticleView> weak = weak_from_this();
  back_ = addTitleBarButton(app, group_.get(), BarEnd::Left, "images/backBtn@2.png",
                            "images/backBtn-hit@2.png", 36, 29, [weak] {
                              if (auto self = weak.lock()) self->onBack();
                            });
  back_->name = "backButton";
}

double NewsArticleView::buildBody(engine::Group& content) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  auto block = [&](const std::string& text, const std::string& font, double size, double top) {
    engine::TextStyle style{font, size, kBlack};
    style.wrapWidth = kTextWidth;
    auto t = display.newText(&content, text, style);
    t->setAnchor(0, 0);
    t->setX(kTextLeft);
    t->setY(top);
    return t;
  };
  auto heading = block(texts_.heading, app.globals().bold, 17, 14);
  heading->name = "articleHeading";
  auto text = block(texts_.body, app.globals().reg, 15, heading->y() + heading->height() + 6);
  text->name = "articleText";
  const double textBottom = text->y() + text->height();
  if (!texts_.buttonLink) return textBottom + 30;

  engine::ButtonOptions button;
  button.defaultFile = "images/velmoraBlank.png";
  button.overFile = "images/velmoraBlank-hit.png";
  button.width = kButtonWidth;
  button.height = kButtonHeight;
  button.label = std::string(kArticleWebsiteButton);
  button.labelStyle = engine::TextStyle{app.globals().bold, 16, kWhite, engine::TextAlign::Center};
  std::weak_ptr<NewsArticleView> weak = weak_from_this();
  button.onRelease = [weak] {
    if (auto self = weak.lock()) self->onWebsite();
  };
  website_ = engine::Button::create(app.engine(), &content, std::move(button));
  website_->setX(kScreenWidth / 2);
  website_->setY(textBottom + 40);
  website_->name = "websiteButton";
  return textBottom + 30 + 40;
}

void NewsArticleView::onWebsite() {
  if (texts_.buttonLink) nav_.context().engine().native().openUrl(*texts_.buttonLink);
}

void NewsArticleView::onBack() {
  if (!backGuard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  if (website_) website_->setEnabled(false);
  nav_.context().playTap();
  slideAwayBy(nav_.context().engine(), group_, kSlideDistance);
  nav_.showNewsList(Direction::Left);
}

void NewsArticleView::slideAway(double dx) {
  (void)backGuard_.take();
  if (back_) back_->setEnabled(false);
  if (website_) website_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, dx);
}

}  // namespace brevio
