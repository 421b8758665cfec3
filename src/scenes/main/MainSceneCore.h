#pragma once
// What the phone and the tablet main scenes share: the data of the last register sync, the
// resume poll, Mark All, the favourites and region flags, the feed reload, the rebuild of the
// scene, the page to show after a rebuild, and the month view and map over a list, which close at
// once. Each scene holds one core and keeps only its own layout and navigation; where the two
// devices differ (the tablet's side menu shows the counts and the favourites count at once), the
// scene hands the core its hooks.

#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/runtime/Runtime.h"
#include "scenes/manager/SceneContext.h"
#include "scenes/manager/SceneName.h"
#include "services/feed/FeedState.h"
#include "services/storage/RegionFlags.h"
#include "views/calendar/NoticeMap.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

// How often the scene looks whether a quiet refresh has brought a new feed.
inline constexpr engine::Ms kResumePollPeriod{6000};

class MainSceneCore {
 public:
  // What a scene shows at once after the core has changed its data.
  struct Hooks {
    // After the resume poll's sync and after Mark All: the counts are new.
    std::function<void()> countsChanged;
    // After each read of the favourites: the favourites count may be new.
    std::function<void()> favouritesLoaded;
  };

  // `scene` is the name this scene is rebuilt by.
  MainSceneCore(const SceneContext& context, SceneName scene, Hooks hooks = {});
  MainSceneCore(const MainSceneCore&) = delete;
  MainSceneCore& operator=(const MainSceneCore&) = delete;

  [[nodiscard]] const ViewContext& views() const { return context_.views; }
  [[nodiscard]] SceneData& data() { return data_; }
  [[nodiscard]] FeedState& feed() { return context_.mavrel.feedState(); }
  [[nodiscard]] BrevioDepth depth() const { return depth_; }
  void setDepth(BrevioDepth depth) { depth_ = depth; }
  void setShowPage(ShowPage page) { feed().showPage = page; }

  // The sync of the scene's build: the results, and the region flags the favourites start from.
  void firstSync();
  // Every `kResumePollPeriod` while the scene lives: a raised resume flag syncs again.
  void startResumePoll();
  // Stops the poll and removes the map (the native map is not in the display tree).
  void clean();

  // Every register row becomes read, then the sync runs again; false (nothing changed, the
  // counts as they were) when the register could not be written.
  bool markAllRead();
  // Reads the favourites and the region flags again.
  void loadFavourites();
  // The regions row as it is now (each build of a Preferences page starts from it).
  [[nodiscard]] RegionFlags storedRegionFlags();
  // The reload that may run after the scene has gone: it holds nothing of the scene.
  [[nodiscard]] std::function<void()> reloadAction() const;
  // The reload button: the activity indicator, then a feed download that reopens the scene.
  void reloadFeed();
  // Rebuilds the whole scene, keeping `showPage`.
  void reopenScene();

  // The map over the list, in `parent` within `area`; one at a time.
  void openMap(engine::Group& parent, const engine::Bounds& area, bool tablet);
  // The native map goes first, then its group.
  void removeMap();
  void closeMapView();
  [[nodiscard]] std::unique_ptr<NoticeMap>& map() { return map_; }
  [[nodiscard]] const NoticeMap* mapView() const { return map_.get(); }

  // The month view goes at once; back to the list.
  template <class MonthView>
  void closeMonthView(std::shared_ptr<MonthView>& month) {
    removeMonthView(month);
    depth_ = BrevioDepth::List;
  }
  template <class MonthView>
  static void removeMonthView(std::shared_ptr<MonthView>& month) {
    if (!month) return;
    month->remove();
    month.reset();
  }

 private:
  void sync();
  void pollResume();

  const SceneContext& context_;
  const SceneName scene_;
  const Hooks hooks_;
  SceneData data_;
  BrevioDepth depth_ = BrevioDepth::Menu;
  std::unique_ptr<NoticeMap> map_;
  engine::TimerId poll_ = 0;
};

}  // namespace brevio
