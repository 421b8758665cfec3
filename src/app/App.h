#pragma once
// The Brevio app on top of an engine: start-up, the globals, and the composition root that
// wires the feed service, the scene manager and the scenes together.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/KeyActions.h"
#include "engine/focus/FocusRing.h"
#include "app/Today.h"
#include "engine/core/Engine.h"
#include "engine/sql/Database.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "services/feed/FeedService.h"
#include "services/feed/FeedState.h"
#include "records/common/Globals.h"
#include "records/common/Settings.h"
#include "scenes/manager/SceneContext.h"
#include "scenes/manager/SceneManager.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

struct AppConfig {
  std::optional<Today> today;  // a fixed date (--today); without one, the system's date at each use
  std::string defaultEmail = "info@example.org";  // the e-mail table's default row
  std::string host = "http://127.0.0.1:8080";     // the maker's web host
  Settings settings;                              // every address and text of the settings file
};

// How long the whole start waits for store locks held by another process, in total.
inline constexpr std::chrono::milliseconds kStartLockWait{500};

class App {
 public:
  App(engine::Engine& engine, AppConfig config);
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  ~App();

  // Start-up, in its order; ends by asking the scene manager for the splash scene.
  void start();

  [[nodiscard]] engine::Engine& engine() { return engine_; }
  [[nodiscard]] const Globals& globals() const { return globals_; }
  [[nodiscard]] SceneManager& mavrel() { return *mavrel_; }
  // What the scene modules are given; made by start().
  [[nodiscard]] const SceneContext& sceneContext() const { return *scenes_; }
  [[nodiscard]] const AppConfig& config() const { return config_; }
  // The keyboard's focus ring over what is shown.
  [[nodiscard]] const engine::FocusRing& focus() const { return focus_; }
  // The device's local date, read at each call (each sync asks anew).
  [[nodiscard]] Today today() const { return today_.now(); }
  // Fixes the date from now on: tests take a running app across midnight with it.
  void setToday(Today t) { today_.fix(t); }
  [[nodiscard]] bool isTablet() const;

  // The steps of start-up that touch the stores, called by start() and the splash scene.
  void applyDataVersion();
  void createStores();
  // Starts a feed download that ends in the main scene.
  void getAppInformation();
  [[nodiscard]] FeedService& feed() { return *feed_; }
  [[nodiscard]] engine::Http& http() { return *http_; }
  [[nodiscard]] engine::Reachability& reachability() { return *reach_; }

 private:
  engine::Engine& engine_;
  AppConfig config_;
  TodaySource today_;
  Globals globals_;
  FeedState feedState_;
  // Start-up's total wait for other processes' store locks, from start() until the main scene
  // has been built: each of its store operations would otherwise wait its own timeout.
  std::unique_ptr<engine::LockWaitBudget> startLocks_;
  std::unique_ptr<engine::Http> http_;
  std::unique_ptr<engine::Reachability> reach_;
  std::unique_ptr<ViewContext> views_;
  std::unique_ptr<SceneContext> scenes_;
  std::unique_ptr<SceneManager> mavrel_;
  std::unique_ptr<FeedService> feed_;
  engine::GroupPtr root_;
  KeyActions keys_{engine_};
  engine::FocusRing focus_{engine_};
};

}  // namespace brevio
