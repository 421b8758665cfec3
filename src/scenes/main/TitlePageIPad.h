#pragma once
// The tablet's main scene (`titlepageiPad`): the landscape frame with the side bar (the category
// menu, the reload button and the three panel buttons) and the main area (the header strip over
// the list, detail, news list and article panels), the modal side-bar panels and the clean-up. It
// holds the navigation state; the data of its last sync, the resume poll and what else both main
// scenes do alike are its core's (MainSceneCore), which it tells to rewrite the side menu's count
// labels. The views draw themselves and are told here where to go next.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "views/calendar/NoticeMap.h"
#include "views/calendar/TabletMonthView.h"
#include "engine/widgets/Button.h"
#include "views/main_screen/SideMenuView.h"
#include "views/main_screen/SidePanelView.h"
#include "views/main_screen/TabletListView.h"
#include "views/navigation/TabletNavigator.h"
#include "views/pages/PageHost.h"
#include "views/pages/TabletPanels.h"
#include "views/news/NewsNavigator.h"
#include "views/news/TabletNewsArticleView.h"
#include "views/news/TabletNewsListView.h"
#include "scenes/main/MainSceneCore.h"
#include "scenes/manager/SceneContext.h"
#include "scenes/manager/MainSceneModule.h"
#include "scenes/manager/SceneModule.h"
#include "views/stories/TabletDetailView.h"
#include "engine/widgets/MomentumScroller.h"

namespace brevio {

// "brevio" while a list or a view opened from it is shown, "about" while the news is.
enum class TabletPage { Brevio, About };

// One build of the tablet's main scene, from `new` to its clean-up.
class TabletMainScene : public TabletNavigator, public PageHost, public TabletNewsNavigator {
 public:
  // A second menu selection within this time of the first only moves the highlight.
  static constexpr engine::Ms kSelectGuardTime{250};

  explicit TabletMainScene(const SceneContext& context);
  TabletMainScene(const TabletMainScene&) = delete;
  TabletMainScene& operator=(const TabletMainScene&) = delete;
  ~TabletMainScene() override;

  // Builds the frame, syncs the register, shows the page `showPage` names and starts the poll.
  engine::GroupPtr build();
  // Stops the timers and removes every group, view and panel of the scene.
  void clean();

  // The side menu, built once per scene.
  void createMainBrevio();
  // Menu entry 1 to 8: clears the main area and shows the entry's list (8: the news list).
  void selectCategory(int index);
  // A side-bar button's release: opens its modal panel over the current view.
  void onSideButton(SidePanelKind kind);
  // The reload button's release: the activity indicator and a feed download that reopens the
  // scene.
  void reloadFeed() { core_.reloadFeed(); }

  // Entry 8 (in place) and back from an article (left): the news list in the main area. The
  // header reads "NEWS", `currentPage` becomes "about" and `aboutDepth` 1; the news list fills
  // newsListPanel().
  void showNewsList(Direction direction = Direction::InPlace) override;
  // A news row's article slides in over the list; `aboutDepth` becomes 2.
  void showNewsArticle(const RssItem& item) override;
  engine::Group& newsListPanel() override { return *newsListPanel_; }
  engine::Group& articlePanel() override { return *articlePanel_; }
  [[nodiscard]] bool showsNewsList(const TabletNewsListView& list) const override;
  NewsFeedFetch& newsFetch() override;
  double& savedNewsPanelY() override { return savedNewsPanelY_; }
  [[nodiscard]] const std::shared_ptr<TabletNewsListView>& newsList() const { return newsList_; }
  [[nodiscard]] const std::shared_ptr<TabletNewsArticleView>& newsArticle() const {
    return newsArticle_;
  }

  // The panels' pages: each fills the content of its panel when it opens, and hears when its
  // closing button is released (Preferences saves its regions there, Add Post fades its web
  // view).
  void fillPrefsPanel(SidePanelView& panel);
  void fillInfoPanel(SidePanelView& panel);
  void fillPostPanel(SidePanelView& panel);
  void panelClosing(SidePanelView& panel);
  // The panel's closing slide has ended.
  void panelClosed();

  // The pages of the open panel (for tests and tools).
  [[nodiscard]] PreferencesPanel* preferencesPanel() const { return prefsPanel_.get(); }
  [[nodiscard]] AddPostPanel* addPostPanel() const { return postPanel_.get(); }

  // PageHost
  RegionFlags storedRegionFlags() override { return core_.storedRegionFlags(); }
  // The side menu's seven count labels are rewritten at once, Latest and Favourites included.
  bool markAllRead() override { return core_.markAllRead(); }
  std::function<void()> reloadAction() override { return core_.reloadAction(); }

  [[nodiscard]] TabletPage currentPage() const { return currentPage_; }
  [[nodiscard]] int aboutDepth() const { return aboutDepth_; }
  [[nodiscard]] bool postPanelOpen() const { return postPanelOpen_; }
  [[nodiscard]] const std::shared_ptr<SideMenuView>& menu() const { return menu_; }
  [[nodiscard]] const std::shared_ptr<TabletListView>& list() const { return list_; }
  [[nodiscard]] const std::shared_ptr<TabletDetailView>& detail() const { return detail_; }
  [[nodiscard]] const std::shared_ptr<SidePanelView>& panel() const { return panel_; }
  [[nodiscard]] const engine::TextPtr& headerTitle() const { return headerTitle_; }
  [[nodiscard]] engine::Group& modalLayer() { return *modalLayer_; }

  // TabletNavigator
  const ViewContext& context() override { return context_.views; }
  SceneData& data() override { return core_.data(); }
  engine::Group& listPanel() override { return *listPanel_; }
  engine::Group& detailPanel() override { return *detailPanel_; }
  engine::Group& headerButtons() override { return *headerButtons_; }
  void clearHeaderButtons() override;
  void setHeaderTitle(const std::string& title) override;
  MomentumScroller& scroller() override { return *scroller_; }
  engine::Group* popupParent() override { return modalLayer_.get(); }
  [[nodiscard]] bool panelOpen() const override { return panelOpen_ || postPanelOpen_; }
  [[nodiscard]] bool mapOpen() const override { return core_.depth() == BrevioDepth::Maps; }
  void setBrevioDepth(BrevioDepth depth) override { core_.setDepth(depth); }
  [[nodiscard]] BrevioDepth brevioDepth() const override { return core_.depth(); }
  void setShowPage(ShowPage page) override { core_.setShowPage(page); }
  void enterBrevioPage() override { currentPage_ = TabletPage::Brevio; }
  void createCategoryList(int categoryIndex, Direction direction) override;
  void showStoryDetail(int categoryIndex, std::size_t itemIndex) override;
  void showStoryRecord(int categoryIndex, DetailRecord record) override;
  void openMonthView() override;
  void closeMonthView() override { core_.closeMonthView(month_); }
  void openMapView() override;
  void closeMapView() override { core_.closeMapView(); }
  engine::Group& monthPanel() override { return *monthPanel_; }
  void showCourseDetail(const Story& drawn) override;
  void backToMonthView() override;
  // The month view and the map while they are shown (for tests and tools).
  [[nodiscard]] const std::shared_ptr<TabletMonthView>& monthView() const { return month_; }
  [[nodiscard]] const NoticeMap* mapView() const { return core_.mapView(); }
  void reopenScene() override { core_.reopenScene(); }
  void loadFavourites() override { core_.loadFavourites(); }
  void refreshCountLabels() override;

 private:
  void buildFrame();
  void fitToScreen();
  void buildSideBar();
  void buildHeaderStrip();
  void buildSideButtons();
  void showFirstPage();
  void clearMainArea();

  const SceneContext& context_;
  MainSceneCore core_;
  TabletPage currentPage_ = TabletPage::Brevio;
  int aboutDepth_ = 1;
  bool selectGuard_ = true;
  bool panelOpen_ = false;
  bool postPanelOpen_ = false;
  engine::GroupPtr root_, background_, listPanel_, monthPanel_, detailPanel_, newsListPanel_,
      articlePanel_, sideBar_, header_, headerButtons_, modalLayer_, bands_;
  engine::RectPtr touchArea_;
  engine::TextPtr headerTitle_;
  engine::ButtonPtr reload_;
  std::vector<engine::ButtonPtr> sideButtons_;
  MomentumScrollerPtr scroller_;
  std::shared_ptr<SideMenuView> menu_;
  std::shared_ptr<TabletListView> list_;
  std::shared_ptr<TabletDetailView> detail_;
  std::shared_ptr<TabletMonthView> month_;
  std::shared_ptr<SidePanelView> panel_;
  std::shared_ptr<PreferencesPanel> prefsPanel_;
  std::shared_ptr<InformationPanel> infoPanel_;
  std::shared_ptr<AddPostPanel> postPanel_;
  std::unique_ptr<NewsFeedFetch> newsFetch_;
  std::shared_ptr<TabletNewsListView> newsList_;
  std::shared_ptr<TabletNewsArticleView> newsArticle_;
  double savedNewsPanelY_ = 0;
  engine::TimerId guardReset_ = 0;
  bool cleaned_ = false;
};

// The `titlepageiPad` scene module. Each `new` makes a fresh scene; the scene manager cleans the
// old one when the new one has come in, so two may live for the length of a change.
class TitlePageIPad : public MainSceneModule<TabletMainScene> {
 public:
  using MainSceneModule::MainSceneModule;
};

}  // namespace brevio
