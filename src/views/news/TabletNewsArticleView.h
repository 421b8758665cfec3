#pragma once
// The tablet's news article (`showNewsArticle`): the header title and back button in the header
// strip, and in the article panel the heading, the cleaned text and, for a web link, the "View
// on our website?" button, scrolled by the momentum scroller. The back button works once and
// brings the news list back from the cached copy at its saved position.

#include <memory>

#include "engine/widgets/Button.h"
#include "views/navigation/PhoneChrome.h"
#include "views/news/NewsArticleView.h"
#include "views/news/NewsNavigator.h"

namespace brevio {

class TabletNewsArticleView : public std::enable_shared_from_this<TabletNewsArticleView> {
 public:
  // Empties the article panel and builds into it, 330 points to the right; the caller slides it.
  static std::shared_ptr<TabletNewsArticleView> create(TabletNewsNavigator& nav,
                                                       const RssItem& item);
  TabletNewsArticleView(TabletNewsNavigator& nav, NewsArticleTexts texts)
      : nav_(nav), texts_(std::move(texts)) {}

  [[nodiscard]] const NewsArticleTexts& texts() const { return texts_; }
  [[nodiscard]] const engine::GroupPtr& content() const { return content_; }

 private:
  void build();
  void buildBody();
  void onBack();
  void onWebsite();

  TabletNewsNavigator& nav_;
  NewsArticleTexts texts_;
  OneShotGuard backGuard_;
  engine::GroupPtr content_;
  engine::ButtonPtr back_, website_;
};

}  // namespace brevio
