#include "views/news/TabletNewsArticleView.h"

#include "views/navigation/TabletChrome.h"
#include "rules/news/ArticleText.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kTextWidth = 230;
constexpr double kTextLeft = kMainCentreX - kTextWidth / 2;
constexpr double kButtonW = 160, kButtonH = 25;

}  // namespace

std::shared_ptr<TabletNewsArticleView> TabletNewsArticleView::create(TabletNewsNavigator& nav,
                                                                     const RssItem& item) {
  auto view = std::make_shared<TabletNewsArticleView>(
      nav, newsArticleTexts(item, kTabletArticleTitleCharacters));
  view->build();
  return view;
}

void TabletNewsArticleView::build() {
  const ViewContext& app = nav_.context();
  auto& engine = app.engine();
  engine::Group& panel = nav_.articlePanel();
  nav_.scroller().stop();
  emptyPanel(engine, panel);
  content_ = newPanelContent(engine, panel, "newsArticle");
  buildBody();

  nav_.setHeaderTitle(texts_.headerTitle);
  std::weak_ptr<TabletNewsArticleView> weak = weak_from_this();
  back_ = addHeaderBackButton(engine, nav_.headerButtons(), [weak] {
    if (auto self = weak.lock()) self->onBack();
  });

  MomentumScroller& scroller = nav_.scroller();
  scroller.detach();
  scroller.attach(std::static_pointer_cast<engine::Group>(panel.shared_from_this()));
  panel.setX(kSlideDistance);
}

void TabletNewsArticleView::buildBody() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  auto block = [&](const std::string& text, const std::string& font, double size, double top) {
    engine::TextStyle style{font, size, kBlack};
    style.wrapWidth = kTextWidth / kTextScale;
    auto t = addText(display, content_.get(), text, style);
    t->setAnchor(0, 0);
    t->setX(kTextLeft);
    t->setY(top);
    return t;
  };
  auto heading = block(texts_.heading, app.globals().bold, 22, kPanelTop + 10);
  heading->name = "articleHeading";
  auto text =
      block(texts_.body, app.globals().reg, 20, heading->y() + heading->height() * kTextScale + 2);
  text->name = "articleText";
  if (!texts_.buttonLink) return;

  engine::ButtonOptions options;
  options.defaultFile = "images/velmoraBlank.png";
  options.overFile = "images/velmoraBlank-hit.png";
  options.width = kButtonW;
  options.height = kButtonH;
  std::weak_ptr<TabletNewsArticleView> weak = weak_from_this();
  options.onRelease = [weak] {
    if (auto self = weak.lock()) self->onWebsite();
  };
  website_ = engine::Button::create(app.engine(), content_.get(), std::move(options));
  website_->setX(kMainCentreX);
  website_->setY(text->y() + text->height() * kTextScale + 30);
  website_->name = "websiteButton";
  // The label at half scale, like every text of the tablet, over the button's images.
  engine::TextStyle style{app.globals().bold, 18, kWhite, engine::TextAlign::Center};
  auto label = addText(display, website_.get(), std::string(kArticleWebsiteButton), style);
  label->name = "buttonLabel";
}

void TabletNewsArticleView::onWebsite() {
  if (texts_.buttonLink) nav_.context().engine().native().openUrl(*texts_.buttonLink);
}

void TabletNewsArticleView::onBack() {
  if (!backGuard_.take()) return;
  const auto keep = shared_from_this();
  auto& engine = nav_.context().engine();
  nav_.context().playTap();
  if (back_) back_->setEnabled(false);
  if (website_) website_->setEnabled(false);
  engine::Group& panel = nav_.articlePanel();
  engine.tweens().cancelAll(&panel);
  slideTo(engine, panel.shared_from_this(), kSlideDistance, removeWhenDone(content_));
  nav_.showNewsList(Direction::Left);
}

}  // namespace brevio
