#pragma once
// What the app gives its scene modules: the views' context, the scene manager (and through it
// the feed's shared state), and the two steps of start-up that the splash scene runs. The app
// fills it in; a scene never sees the app itself.

#include <functional>

#include "scenes/manager/SceneManager.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

struct SceneContext {
  const ViewContext& views;
  SceneManager& mavrel;
  // Creates the tables of the local stores that are missing.
  std::function<void()> createStores;
  // Starts a feed download that ends in the main scene.
  std::function<void()> getAppInformation;
};

}  // namespace brevio
