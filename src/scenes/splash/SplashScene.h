#pragma once
// The splash scene: shows the launch image, creates the local stores and starts the first feed
// download. The feed service replaces it with the main scene once a feed is there.

#include "scenes/manager/SceneContext.h"
#include "scenes/manager/SceneModule.h"

namespace brevio {

class SplashScene : public SceneModule {
 public:
  explicit SplashScene(const SceneContext& context) : context_(context) {}
  SceneView newScene(const SceneParams& params) override;
  // Removes the group that holds the launch image.
  void clean() override;

 private:
  const SceneContext& context_;
  engine::GroupPtr imageGroup_;
};

}  // namespace brevio
