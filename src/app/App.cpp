#include "app/App.h"

#include "app/DeviceClass.h"
#include "scenes/SplashScene.h"

namespace brevio {

App::App(engine::Engine& engine, AppConfig config) : engine_(engine), config_(std::move(config)) {}

App::~App() = default;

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
  mavrel_ = std::make_unique<SceneManager>(engine_);
  mavrel_->registerScene("splash", [this] { return std::make_unique<SplashScene>(*this); });
  globals_.tapSound = engine_.audio().loadSound("tapsound.wav");
  engine_.audio().setVolume(0.18, 1);
  applyDataVersion();
  root_ = engine_.display().newGroup();
  root_->name = "appRoot";
  root_->insert(mavrel_->mavrelView());
  mavrel_->changeScene("splash");
}

}  // namespace brevio
