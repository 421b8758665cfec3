#pragma once
// The phone's main scene (`titlepage`): the frame with its layers, the register sync, the tab bar
// and its exit and entry tables, the resume poll and the clean-up. It holds the navigation state
// and the data of its last sync; the views of the brevio page draw themselves and are told here
// where to go next. The scene is built anew after a feed reload or a deleted favourite, and
// `showPage` of the scene manager brings the user back to the same page.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/TabBar.h"
#include "main_screen/CategoryListView.h"
#include "main_screen/HomeMenuView.h"
#include "main_screen/PhoneNavigator.h"
#include "main_screen/PhoneTabPlan.h"
#include "scenes/SceneModule.h"
#include "stories/StoryDetailView.h"

namespace brevio {

class App;

// How often the scene looks whether a quiet refresh has brought a new feed.
inline constexpr engine::Ms kResumePollPeriod{6000};

// One build of the phone's main scene, from `new` to its clean-up.
class PhoneMainScene : public PhoneNavigator {
 public:
  explicit PhoneMainScene(App& app);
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
  App& app() override { return app_; }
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
  void showStoryDetailOf(int categoryIndex, DetailRecord record) override;
  void slideMenuAway() override;
  void slideListAway(double dx) override;
  void reopenScene() override;
  void reloadFeed() override;
  void loadFavourites() override;

 private:
  void buildFrame();
  void buildTabBar();
  void showFirstPage();
  void pollResume();
  // Slides a built detail in over the list (nothing when there is none).
  void openDetail(std::shared_ptr<StoryDetailView> detail);
  void leaveBy(const TabExit& exit);
  void enterBy(const TabEntry& entry);
  // The Preferences and About pages of their own issue: an empty page under the title bar.
  engine::GroupPtr showEmptyPage(engine::Group& layer, const char* name,
                                 phone::Direction direction);
  void slideAwayAndForget(engine::GroupPtr& page, double dx);

  App& app_;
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
  engine::TimerId poll_ = 0;
  bool cleaned_ = false;
};

// The `titlepage` scene module. Each `new` makes a fresh scene; the scene manager cleans the old
// one when the new one has come in, so two may live for the length of a change.
class TitlePage : public SceneModule {
 public:
  explicit TitlePage(App& app) : app_(app) {}
  ~TitlePage() override;
  SceneView newScene(const SceneParams& params) override;
  void clean() override;

  // The scene built last, while it lives (for tests and tools).
  [[nodiscard]] PhoneMainScene* current() const;

 private:
  App& app_;
  std::vector<std::unique_ptr<PhoneMainScene>> scenes_;
};

}  // namespace brevio
