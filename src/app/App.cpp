#include "app/App.h"

#include "app/DeviceClass.h"
#include "scenes/SplashScene.h"
#include "scenes/TitlePage.h"

namespace brevio {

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

void App::playTap() { engine_.audio().play(globals_.tapSound, 1); }

void App::start() {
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
  mavrel_ = std::make_unique<SceneManager>(engine_);
  feed_ =
      std::make_unique<FeedService>(engine_, *mavrel_, *http_, *reach_, config_.host, isTablet());
  mavrel_->registerScene("splash", [this] { return std::make_unique<SplashScene>(*this); });
  mavrel_->registerScene("titlepage", [this] { return std::make_unique<TitlePage>(*this); });
  globals_.tapSound = engine_.audio().loadSound("tapsound.wav");
  engine_.audio().setVolume(0.18, 1);
  applyDataVersion();
  root_ = engine_.display().newGroup();
  root_->name = "appRoot";
  root_->insert(mavrel_->mavrelView());
  mavrel_->changeScene("splash");
}

}  // namespace brevio
