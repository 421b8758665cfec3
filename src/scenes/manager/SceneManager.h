#pragma once
// The scene manager: switches between full-screen scenes with an animated effect, loads a scene
// module when first needed, and cleans up and unloads the scene that has left. It outlives every
// scene, so the scenes reach the feed's shared state (the current feed, the page to show and the
// resume flag) through it.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "services/feed/FeedState.h"
#include "scenes/manager/SceneModule.h"
#include "scenes/manager/SceneName.h"

namespace brevio {

class SceneManager {
 public:
  // `feed` must outlive the scene manager.
  SceneManager(engine::Engine& engine, FeedState& feed);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // Registers the module that a scene name loads.
  void registerScene(const SceneName& name, SceneFactory factory);

  // Starts a change to `scene` with `effect`. Returns true when the change started, was ignored
  // because another runs, or names "main" (nothing happens); false when the scene could not be
  // loaded or built, which ends in the error report.
  bool changeScene(const SceneParams& params, const SceneName& scene,
                   SceneEffect effect = SceneEffect::None);
  bool changeScene(const SceneName& scene, SceneEffect effect = SceneEffect::None) {
    return changeScene(SceneParams{}, scene, effect);
  }
  // The same, but a change asked for while another runs waits for it to end instead of being
  // dropped.
  void changeSceneWhenIdle(const SceneName& scene, SceneEffect effect = SceneEffect::None);

  // The root group (`mavrelView`), for the app's root group.
  [[nodiscard]] const engine::GroupPtr& mavrelView() const { return root_; }
  [[nodiscard]] const SceneName& currentScene() const { return currentName_; }
  [[nodiscard]] bool busy() const { return busy_; }
  [[nodiscard]] bool isLoaded(const SceneName& name) const { return loaded_.count(name) != 0; }
  [[nodiscard]] SceneModule* module(const SceneName& name) const;
  [[nodiscard]] bool shieldVisible() const { return shield_->isVisible(); }
  [[nodiscard]] double screenW() const { return W_; }
  [[nodiscard]] double screenH() const { return H_; }
  [[nodiscard]] const engine::GroupPtr& currentLayer() const { return current_; }
  [[nodiscard]] const engine::GroupPtr& nextLayer() const { return next_; }

  // The error report: an alert, then the console lines, then the end of the run.
  void errorReport(const std::string& text, const std::string& detail = "");

  // The feed's shared state: `infoArray`, `showPage` and `resumeActive`.
  [[nodiscard]] FeedState& feedState() { return feed_; }

 private:
  void adoptStrays(const SceneName& sceneName, const engine::GroupPtr& view);
  bool loadIntoNext(const SceneParams& params, const SceneName& name);
  engine::GroupPtr freshLayer(engine::GroupPtr& slot, std::size_t index);
  void emptyLayer(engine::GroupPtr& slot, std::size_t index, SceneView& view,
                  const SceneName& name);
  void startEffect(SceneEffect effect);
  // The black curtain's effect, and the short pause of a change without one.
  void fade();
  void noEffect();
  void finishChange();
  void tween(const engine::GroupPtr& layer, engine::TweenParams p);

  engine::Engine& engine_;
  FeedState& feed_;
  std::map<SceneName, SceneFactory> factories_;
  std::map<SceneName, std::unique_ptr<SceneModule>> loaded_;
  engine::GroupPtr root_, current_, next_, shieldLayer_, overlay_;
  engine::RectPtr shield_;
  SceneView currentView_, nextView_;
  SceneName currentName_ = kMainScene, nextName_ = kMainScene;
  bool busy_ = false;
  bool failed_ = false;
  engine::TimerId idleRetry_ = 0;  // a change waiting for the one running
  double W_ = 0, H_ = 0;
};

}  // namespace brevio
