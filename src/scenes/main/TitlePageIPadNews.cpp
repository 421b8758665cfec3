// The tablet scene's news section (menu entry 8): the news list (`aboutDepth` 1) and the news
// article (`aboutDepth` 2), with their slides in the main area.

#include "views/navigation/TabletChrome.h"
#include "scenes/main/TitlePageIPad.h"

namespace brevio {

using namespace tablet;

void TabletMainScene::showNewsList(Direction direction) {
  if (direction != Direction::Left) clearMainArea();
  currentPage_ = TabletPage::About;
  aboutDepth_ = 1;
  // Back from an article, the article panel slides away by itself.
  newsArticle_.reset();
  auto list = TabletNewsListView::create(*this, direction);
  newsList_ = list;
  list->load(direction);
  if (direction == Direction::Left) {
    slideTo(context().engine(), newsListPanel_, 0);
  }
}

void TabletMainScene::showNewsArticle(const RssItem& item) {
  auto& engine = context().engine();
  auto article = TabletNewsArticleView::create(*this, item);
  newsArticle_ = article;
  aboutDepth_ = 2;
  slideTo(engine, articlePanel_, 0);
  engine::GroupPtr listContent = newsList_ ? newsList_->content() : nullptr;
  engine.tweens().cancelAll(newsListPanel_.get());
  slideTo(engine, newsListPanel_, newsListPanel_->x() - kSlideDistance,
          removeWhenDone(listContent));
  newsList_.reset();
}

bool TabletMainScene::showsNewsList(const TabletNewsListView& list) const {
  return currentPage_ == TabletPage::About && aboutDepth_ == 1 && newsList_.get() == &list;
}

NewsFeedFetch& TabletMainScene::newsFetch() {
  if (!newsFetch_) newsFetch_ = std::make_unique<NewsFeedFetch>(context());
  return *newsFetch_;
}

}  // namespace brevio
