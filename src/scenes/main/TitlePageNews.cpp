// The phone scene's about page below its first level: the news list (depth 2) and the news
// article (depth 3), with their slides.

#include "scenes/main/TitlePage.h"

namespace brevio {

using namespace phone;

void PhoneMainScene::showNewsList(Direction direction) {
  aboutDepth_ = 2;
  // Back from an article, the article slides away by itself.
  newsArticle_.reset();
  auto list = NewsListView::create(*this, direction);
  newsList_ = list;
  list->load(direction);
  if (direction == Direction::Left) {
    slideBy(context().engine(), list->group(), kSlideDistance);
  } else {
    slideBy(context().engine(), list->group(), -kSlideDistance);
    if (aboutPage_) aboutPage_->slideAway(-kSlideDistance);
    aboutPage_.reset();
  }
}

void PhoneMainScene::showNewsArticle(const RssItem& item) {
  auto article = NewsArticleView::create(*this, item);
  newsArticle_ = article;
  bringTopToFront();
  aboutDepth_ = 3;
  slideBy(context().engine(), article->group(), -kSlideDistance);
  if (newsList_) newsList_->slideAway(-kSlideDistance);
  newsList_.reset();
}

void PhoneMainScene::backFromNewsList() {
  if (newsList_) newsList_->slideAway(kSlideDistance);
  newsList_.reset();
  showAbout(Direction::Left);
}

void PhoneMainScene::leaveNews(double dx) {
  if (newsList_) newsList_->slideAway(dx);
  if (newsArticle_) newsArticle_->slideAway(dx);
  newsList_.reset();
  newsArticle_.reset();
}

bool PhoneMainScene::showsNewsList(const NewsListView& list) const {
  return currentPage_ == PhonePage::About && aboutDepth_ == 2 && newsList_.get() == &list;
}

NewsFeedFetch& PhoneMainScene::newsFetch() {
  if (!newsFetch_) newsFetch_ = std::make_unique<NewsFeedFetch>(context());
  return *newsFetch_;
}

}  // namespace brevio
