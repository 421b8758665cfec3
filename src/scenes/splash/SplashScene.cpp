#include "scenes/splash/SplashScene.h"

#include <cmath>

namespace brevio {

SceneView SplashScene::newScene(const SceneParams&) {
  auto& engine = context_.views.engine();
  auto& display = engine.display();
  const auto& m = display.metrics();
  const std::string suffix = m.contentScaleX() <= 0.5 ? "@2x" : "";
  const bool landscapeImage = engine.device().model == "iPad";
  const std::string file =
      landscapeImage ? "Default-Landscape" + suffix + ".png" : "Default" + suffix + ".png";
  const double w = landscapeImage ? 480 : 320, h = landscapeImage ? 360 : 480;

  SceneView view;
  view.group = display.newGroup();
  imageGroup_ = display.newGroup(view.group.get());
  auto image = display.newImage(imageGroup_.get(), file, w, h);
  image->setX(std::floor(display.contentWidth() / 2));
  image->setY(std::floor(display.contentHeight() / 2));

  context_.createStores();
  context_.getAppInformation();
  return view;
}

void SplashScene::clean() {
  if (imageGroup_) imageGroup_->removeSelf();
  imageGroup_.reset();
}

}  // namespace brevio
