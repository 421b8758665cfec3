#pragma once
// The splash scene: shows the launch image, creates the local stores and starts the first feed
// download. The feed service replaces it with the main scene once a feed is there.

#include "scenes/SceneModule.h"

namespace brevio {

class App;

class SplashScene : public SceneModule {
 public:
  explicit SplashScene(App& app) : app_(app) {}
  SceneView newScene(const SceneParams& params) override;
  // Removes the group that holds the launch image.
  void clean() override;

 private:
  App& app_;
  engine::GroupPtr imageGroup_;
};

}  // namespace brevio
