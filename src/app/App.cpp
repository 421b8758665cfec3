#include "app/App.h"

#include "records/common/DeviceClass.h"
#include "scenes/splash/SplashScene.h"
#include "scenes/main/TitlePage.h"
#include "scenes/main/TitlePageIPad.h"

namespace brevio {

namespace {

CalendarDate calendarDate(const Today& t) { return CalendarDate{t.year, t.month, t.day}; }

}  // namespace

App::App(engine::Engine& engine, AppConfig config)
    : engine_(engine), config_(std::move(config)), today_(config_.today) {}

App::~App() {
  // The feed service's listeners go before the network objects they listen on.
  feed_.reset();
  mavrel_.reset();
}

void App::getAppInformation() {
  if (feed_) feed_->getAppInformation();
}

bool App::isTablet() const { return isTabletModel(engine_.device().model); }

void App::start() {
  startLocks_ = std::make_unique<engine::LockWaitBudget>(kStartLockWait);
  const engine::DeviceProfile& device = engine_.device();
  const auto& metrics = engine_.display().metrics();
  if (isTabletModel(device.model)) {
    engine_.native().setStatusBar(engine::StatusBar::Hidden);
  } else {
    engine_.native().setStatusBar(engine::StatusBar::Default);
    globals_.buttonScale = buttonScaleFor(metrics.contentScaleX(), metrics.contentScaleY());
  }
  if (device.platform == "Android") {
    globals_.bold = "Arial-Bold";
    globals_.reg = "Arial";
  }
  http_ = std::make_unique<engine::Http>(engine_.runtime());
  reach_ = std::make_unique<engine::Reachability>(engine_.runtime());
  mavrel_ = std::make_unique<SceneManager>(engine_, feedState_);
  // A quick reply can come while the splash scene's own change is still running; the change to
  // the main scene then waits for it to end rather than being dropped.
  const SceneName mainScene = isTablet() ? kTitlePageIPadScene : kTitlePageScene;
  feed_ = std::make_unique<FeedService>(
      engine_, feedState_, *http_, *reach_, config_.host,
      [this, mainScene] { mavrel_->changeSceneWhenIdle(mainScene, SceneEffect::Fade); });
  views_ = std::make_unique<ViewContext>(engine_, globals_, config_.settings,
                                         [this] { return calendarDate(today_.now()); }, *http_,
                                         reach_.get());
  scenes_ = std::make_unique<SceneContext>(
      SceneContext{*views_, *mavrel_, [this] { createStores(); }, [this] { getAppInformation(); }});
  mavrel_->registerScene(kSplashScene, [this] { return std::make_unique<SplashScene>(*scenes_); });
  // The start ends once the main scene is built, which its module's loading is followed by in
  // the same event: the budget goes after that event.
  auto endOfStart = [this] {
    engine_.runtime().setTimeout(engine::Ms{0}, [this] { startLocks_.reset(); });
  };
  mavrel_->registerScene(kTitlePageScene, [this, endOfStart] {
    endOfStart();
    return std::make_unique<TitlePage>(*scenes_);
  });
  mavrel_->registerScene(kTitlePageIPadScene, [this, endOfStart] {
    endOfStart();
    return std::make_unique<TitlePageIPad>(*scenes_);
  });
  globals_.tapSound = engine_.audio().loadSound("tapsound.wav");
  engine_.audio().setVolume(0.18, 1);
  applyDataVersion();
  root_ = engine_.display().newGroup();
  root_->name = "appRoot";
  root_->insert(mavrel_->mavrelView());
  mavrel_->changeScene(kSplashScene);
}

}  // namespace brevio
