#include "scenes/main/MainSceneCore.h"

#include "engine/runtime/Console.h"
#include "rules/register/StoryRegister.h"
#include "rules/stories/Favourites.h"
#include "views/pages/MarkAllRead.h"

namespace brevio {

MainSceneCore::MainSceneCore(const SceneContext& context, SceneName scene, Hooks hooks)
    : context_(context), scene_(std::move(scene)), hooks_(std::move(hooks)) {}

void MainSceneCore::sync() {
  data_.results = syncRegister(views().engine().files(), feed().infoArray, views().today());
}

void MainSceneCore::firstSync() {
  sync();
  data_.favourites.regionFlags = data_.results.regionFlags;
}

void MainSceneCore::startResumePoll() {
  poll_ = views().engine().runtime().setInterval(kResumePollPeriod, [this] { pollResume(); });
}

void MainSceneCore::pollResume() {
  if (!feed().resumeActive) return;
  sync();
  feed().resumeActive = false;
  if (hooks_.countsChanged) hooks_.countsChanged();
}

void MainSceneCore::clean() {
  views().engine().runtime().cancelTimer(poll_);
  poll_ = 0;
  removeMap();
}

bool MainSceneCore::markAllRead() {
  if (!markEveryStoryRead(views().engine().files())) {
    // Nothing was written, so the counts stay as they are.
    engine::consoleLine("Mark All: the story register could not be written");
    return false;
  }
  sync();
  if (hooks_.countsChanged) hooks_.countsChanged();
  return true;
}

void MainSceneCore::loadFavourites() {
  data_.favourites = brevio::loadFavourites(views().engine().files(), data_.favourites.regionFlags);
  if (hooks_.favouritesLoaded) hooks_.favouritesLoaded();
}

RegionFlags MainSceneCore::storedRegionFlags() {
  loadFavourites();
  return data_.favourites.regionFlags;
}

std::function<void()> MainSceneCore::reloadAction() const {
  engine::Native& native = views().engine().native();
  return [&native, getAppInformation = context_.getAppInformation] {
    native.setActivityIndicator(true);
    if (getAppInformation) getAppInformation();
  };
}

void MainSceneCore::reloadFeed() {
  views().engine().native().setActivityIndicator(true);
  context_.getAppInformation();
}

void MainSceneCore::reopenScene() { context_.mavrel.changeScene(scene_); }

void MainSceneCore::openMap(engine::Group& parent, const engine::Bounds& area, bool tablet) {
  removeMap();
  depth_ = BrevioDepth::Maps;
  map_ = std::make_unique<NoticeMap>(views(), parent, area, data_.results.arts, tablet);
}

void MainSceneCore::removeMap() {
  if (!map_) return;
  map_->remove();
  map_.reset();
}

void MainSceneCore::closeMapView() {
  removeMap();
  depth_ = BrevioDepth::List;
}

}  // namespace brevio
