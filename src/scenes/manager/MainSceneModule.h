#pragma once
// The module of a main scene (`titlepage` on phones, `titlepageiPad` on tablets). Each `new` makes
// a fresh scene, which the module owns until the layer holding it is emptied: the scene manager
// cleans the old one when the new one has come in, so two may live for the length of a change.

#include <algorithm>
#include <memory>
#include <vector>

#include "scenes/manager/SceneContext.h"
#include "scenes/manager/SceneModule.h"

namespace brevio {

// `Scene` is built from the scene context and gives its display group from `build()`; its
// `clean()` takes it down.
template <class Scene>
class MainSceneModule : public SceneModule {
 public:
  explicit MainSceneModule(const SceneContext& context) : context_(context) {}
  ~MainSceneModule() override { scenes_.clear(); }

  SceneView newScene(const SceneParams&) override {
    auto scene = std::make_unique<Scene>(context_);
    Scene* built = scene.get();
    scenes_.push_back(std::move(scene));
    SceneView view;
    view.group = built->build();
    view.clean = [this, built] {
      auto it = std::find_if(scenes_.begin(), scenes_.end(),
                             [built](const auto& s) { return s.get() == built; });
      if (it == scenes_.end()) return;
      (*it)->clean();
      scenes_.erase(it);
    };
    return view;
  }

  void clean() override {
    for (auto& scene : scenes_) scene->clean();
    scenes_.clear();
  }

  // The scene built last, while it lives (for tests and tools).
  [[nodiscard]] Scene* current() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

 private:
  const SceneContext& context_;
  std::vector<std::unique_ptr<Scene>> scenes_;
};

}  // namespace brevio
