#pragma once
// The phone's main scene (`titlepage`): the frame with its layers, the tab bar and its exit and
// entry tables, and the clean-up. It holds the navigation state; the data of its last sync, the
// resume poll and what else both main scenes do alike are its core's (MainSceneCore). The views
// of the brevio page draw themselves and are told here where to go next. The scene is built anew
// after a feed reload or a deleted favourite, and `showPage` of the feed's shared state brings the
// user back to the same page.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/calendar/DayListView.h"
#include "views/calendar/NoticeMap.h"
#include "views/calendar/PhoneMonthView.h"
#include "engine/widgets/TabBar.h"
#include "views/main_screen/CategoryListView.h"
#include "views/main_screen/HomeMenuView.h"
#include "views/main_screen/PhoneTabPlan.h"
#include "views/pages/AboutPage.h"
#include "views/pages/PageHost.h"
#include "views/pages/PostOverlay.h"
#include "views/pages/PreferencesPage.h"
#include "views/news/NewsArticleView.h"
#include "views/news/NewsListView.h"
#include "views/news/NewsNavigator.h"
#include "scenes/main/MainSceneCore.h"
#include "scenes/manager/SceneContext.h"
#include "scenes/manager/MainSceneModule.h"
#include "scenes/manager/SceneModule.h"
#include "views/stories/StoryDetailView.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

// One build of the phone's main scene, from `new` to its clean-up.
class PhoneMainScene : public PhoneNavigator, public PageHost, public PhoneNewsNavigator {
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
  // The pages of the moment, while they are shown (for tests and tools).
  [[nodiscard]] PreferencesPage* preferencesPage() const { return prefPage_.get(); }
  [[nodiscard]] PostOverlay* postOverlay() const { return post_.get(); }
  // The calendar and map views while they are shown (for tests and tools).
  [[nodiscard]] const std::shared_ptr<PhoneMonthView>& monthView() const { return month_; }
  [[nodiscard]] const std::shared_ptr<DayListView>& dayList() const { return dayList_; }
  [[nodiscard]] const NoticeMap* mapView() const { return core_.mapView(); }

  // PhoneNavigator
  const ViewContext& context() override { return context_.views; }
  SceneData& data() override { return core_.data(); }
  engine::Group& viewLayer() override { return *root_; }
  engine::Group& topLayer() override { return *top_; }
  void bringTopToFront() override;
  void setBrevioDepth(BrevioDepth depth) override { core_.setDepth(depth); }
  [[nodiscard]] BrevioDepth brevioDepth() const override { return core_.depth(); }
  void setShowPage(ShowPage page) override { core_.setShowPage(page); }
  void createHomeMenu(Direction direction) override;
  void createBrevio2(int categoryIndex, Direction direction,
                     const std::optional<std::string>& extra = std::nullopt) override;
  void showStoryDetail(int categoryIndex, std::size_t itemIndex) override;
  void showStoryDetailOf(int categoryIndex, DetailRecord record) override;
  void slideMenuAway() override;
  void slideListAway(double dx) override;
  void openMonthView() override;
  void closeMonthView() override;
  void openMapView() override;
  void closeMapView() override;
  void createDayList(const std::string& dateText, Direction direction) override;
  void slideDayListAway(double dx) override;
  void showCourseDetail(const Story& drawn, const std::string& dayText) override;
  void reopenScene() override { core_.reopenScene(); }
  void reloadFeed() override { core_.reloadFeed(); }
  void loadFavourites() override { core_.loadFavourites(); }

  // PageHost
  RegionFlags storedRegionFlags() override { return core_.storedRegionFlags(); }
  bool markAllRead() override { return core_.markAllRead(); }
  std::function<void()> reloadAction() override { return core_.reloadAction(); }
  // PhoneNewsNavigator. showNewsList without a direction is the About page's news button.
  void showNewsList(Direction direction = Direction::InPlace) override;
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
  // Slides a built detail in over the list (nothing when there is none).
  void openDetail(std::shared_ptr<StoryDetailView> detail);
  void leaveBy(const TabExit& exit);
  void enterBy(const TabEntry& entry);
  void showPreferences(Direction direction);
  // The About page, in place or coming in from `direction`, at depth 1.
  void showAbout(Direction direction);
  void openPost();
  void slideAwayAndForget(engine::GroupPtr& view, double dx);
  // The news list or the article slides by `dx` and is removed (the user left by a tab).
  void leaveNews(double dx);
  // The native map goes first, then its group, which slides by `dx`.
  void slideMapAway(double dx);

  const SceneContext& context_;
  MainSceneCore core_;
  PhonePage currentPage_ = PhonePage::Brevio;
  int aboutDepth_ = 1;
  engine::GroupPtr root_, background_, aboutLayer_, prefLayer_, top_;
  engine::TabBarPtr tabBar_;
  std::shared_ptr<HomeMenuView> menu_;
  std::shared_ptr<CategoryListView> list_;
  std::shared_ptr<StoryDetailView> detail_;
  std::shared_ptr<AboutPage> aboutPage_;
  std::shared_ptr<PreferencesPage> prefPage_;
  std::shared_ptr<PostOverlay> post_;
  std::shared_ptr<PhoneMonthView> month_;
  std::shared_ptr<DayListView> dayList_;
  std::unique_ptr<NewsFeedFetch> newsFetch_;
  std::shared_ptr<NewsListView> newsList_;
  std::shared_ptr<NewsArticleView> newsArticle_;
  double savedNewsOffset_ = 0;
  bool cleaned_ = false;
};

// The `titlepage` scene module. Each `new` makes a fresh scene; the scene manager cleans the old
// one when the new one has come in, so two may live for the length of a change.
class TitlePage : public MainSceneModule<PhoneMainScene> {
 public:
  using MainSceneModule::MainSceneModule;
};

}  // namespace brevio
