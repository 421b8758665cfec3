#pragma once
// The phone's main scene (`titlepage`): the frame with its layers, the register sync, the tab bar
// and its exit and entry tables, the resume poll and the clean-up. It holds the navigation state
// and the data of its last sync; the views of the brevio page draw themselves and are told here
// where to go next. The scene is built anew after a feed reload or a deleted favourite, and
// `showPage` of the feed's shared state brings the user back to the same page.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/TabBar.h"
#include "main_screen/CategoryListView.h"
#include "main_screen/HomeMenuView.h"
#include "main_screen/PhoneNavigator.h"
#include "main_screen/PhoneTabPlan.h"
#include "news/NewsArticleView.h"
#include "news/NewsListView.h"
#include "news/NewsNavigator.h"
#include "scenes/SceneContext.h"
#include "scenes/SceneModule.h"
#include "stories/StoryDetailView.h"

namespace brevio {

// How often the scene looks whether a quiet refresh has brought a new feed.
inline constexpr engine::Ms kResumePollPeriod{6000};

// One build of the phone's main scene, from `new` to its clean-up.
class PhoneMainScene : public PhoneNavigator, public PhoneNewsNavigator {
 public:
  explicit PhoneMainScene(const SceneContext& context);
  PhoneMainScene(const PhoneMainScene&) = delete;
  PhoneMainScene& operator=(const PhoneMainScene&) = delete;
  ~PhoneMainScene() override;

  // Builds the frame, syncs the register, shows the page `showPage` names and starts the poll.
  engine::GroupPtr build();
  // Stops the poll and removes every group and view of the scene.
  void clean();

  void onTabPress(const std::string& tab);

  [[nodiscard]] PhonePage currentPage() const { return currentPage_; }
  [[nodiscard]] int aboutDepth() const { return aboutDepth_; }

  // PhoneNavigator
  const ViewContext& context() override { return context_.views; }
  PhoneSceneData& data() override { return data_; }
  engine::Group& viewLayer() override { return *root_; }
  engine::Group& topLayer() override { return *top_; }
  void bringTopToFront() override;
  void setBrevioDepth(BrevioDepth depth) override { brevioDepth_ = depth; }
  [[nodiscard]] BrevioDepth brevioDepth() const override { return brevioDepth_; }
  void setShowPage(const std::string& page) override;
  void createHomeMenu(phone::Direction direction) override;
  void createBrevio2(int categoryIndex, phone::Direction direction,
                     const std::optional<std::string>& extra = std::nullopt) override;
  void showStoryDetail(int categoryIndex, std::size_t itemIndex) override;
  void slideMenuAway() override;
  void slideListAway(double dx) override;
  void reopenScene() override;
  void reloadFeed() override;
  void loadFavourites() override;

  // PhoneNewsNavigator. showNewsList without a direction is the About page's news button.
  void showNewsList(phone::Direction direction = phone::Direction::InPlace) override;
  void showNewsArticle(const RssItem& item) override;
  void backFromNewsList() override;
  [[nodiscard]] bool showsNewsList(const NewsListView& list) const override;
  NewsFeedFetch& newsFetch() override;
  double& savedNewsOffset() override { return savedNewsOffset_; }
  [[nodiscard]] const std::shared_ptr<NewsListView>& newsList() const { return newsList_; }
  [[nodiscard]] const std::shared_ptr<NewsArticleView>& newsArticle() const { return newsArticle_; }

 private:
  void buildFrame();
  void buildTabBar();
  void showFirstPage();
  void pollResume();
  [[nodiscard]] FeedState& feed();
  void leaveBy(const TabExit& exit);
  void enterBy(const TabEntry& entry);
  // The Preferences and About pages of their own issue: an empty page under the title bar.
  engine::GroupPtr showEmptyPage(engine::Group& layer, const char* name,
                                 phone::Direction direction);
  void slideAwayAndForget(engine::GroupPtr& page, double dx);
  // The About page, in place or coming in from `direction`, at depth 1.
  void showAbout(phone::Direction direction);
  // The news list or the article slides by `dx` and is removed (the user left by a tab).
  void leaveNews(double dx);

  const SceneContext& context_;
  PhoneSceneData data_;
  PhonePage currentPage_ = PhonePage::Brevio;
  BrevioDepth brevioDepth_ = BrevioDepth::Menu;
  int aboutDepth_ = 1;
  engine::GroupPtr root_, background_, aboutLayer_, prefLayer_, top_;
  engine::TabBarPtr tabBar_;
  std::shared_ptr<HomeMenuView> menu_;
  std::shared_ptr<CategoryListView> list_;
  std::shared_ptr<StoryDetailView> detail_;
  engine::GroupPtr aboutPage_, prefPage_;
  std::unique_ptr<NewsFeedFetch> newsFetch_;
  std::shared_ptr<NewsListView> newsList_;
  std::shared_ptr<NewsArticleView> newsArticle_;
  double savedNewsOffset_ = 0;
  engine::TimerId poll_ = 0;
  bool cleaned_ = false;
};

// The `titlepage` scene module. Each `new` makes a fresh scene; the scene manager cleans the old
// one when the new one has come in, so two may live for the length of a change.
class TitlePage : public SceneModule {
 public:
  explicit TitlePage(const SceneContext& context) : context_(context) {}
  ~TitlePage() override;
  SceneView newScene(const SceneParams& params) override;
  void clean() override;

  // The scene built last, while it lives (for tests and tools).
  [[nodiscard]] PhoneMainScene* current() const;

 private:
  const SceneContext& context_;
  std::vector<std::unique_ptr<PhoneMainScene>> scenes_;
};

}  // namespace brevio
