#pragma once
// The phone's news article (`showNewsArticle`): the header title, and in a scrolling body the
// heading, the cleaned text and, for a web link, the "View on our website?" button. The texts are
// worked out once, when it opens; its back button works once and brings the list back from the
// cached copy at its saved position.

#include <memory>
#include <optional>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "views/news/NewsNavigator.h"

namespace brevio {

// The texts of one article, as both device classes show them.
struct NewsArticleTexts {
  std::string headerTitle;
  std::string heading;
  std::string body;
  std::optional<std::string> buttonLink;  // no button without one
};

[[nodiscard]] NewsArticleTexts newsArticleTexts(const RssItem& item, std::size_t titleCharacters);

class NewsArticleView : public std::enable_shared_from_this<NewsArticleView> {
 public:
  // Writes the item to the console, then builds the view 320 points to the right in the
  // navigator's view layer; the caller slides it in.
  static std::shared_ptr<NewsArticleView> create(PhoneNewsNavigator& nav, const RssItem& item);
  NewsArticleView(PhoneNewsNavigator& nav, NewsArticleTexts texts)
      : nav_(nav), texts_(std::move(texts)) {}

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const NewsArticleTexts& texts() const { return texts_; }
  [[nodiscard]] const engine::ScrollViewPtr& body() const { return body_; }

  // Slides by `dx` and is removed at the end; it answers nothing more.
  void slideAway(double dx);

 private:
  void build();
  double buildBody(engine::Group& content);
  void onBack();
  void onWebsite();

  PhoneNewsNavigator& nav_;
  NewsArticleTexts texts_;
  OneShotGuard backGuard_;
  engine::GroupPtr group_;
  engine::ScrollViewPtr body_;
  engine::ButtonPtr back_, website_;
};

}  // namespace brevio
