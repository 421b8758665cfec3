#pragma once
// What a scene module offers the scene manager. A module object is made when its scene is first
// needed and destroyed when the scene manager unloads it, so its state starts fresh each time it
// is loaded again.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Group.h"

namespace brevio {

// Parameters given to a change of scene, handed to the new scene's constructor.
using SceneParams = std::map<std::string, std::string>;

// The view a scene's constructor returns, with its optional hooks.
struct SceneView {
  engine::GroupPtr group;          // must be a display group; null is an error
  std::function<void()> initVars;  // called right after the view is placed
  std::function<void()> clean;     // called when the layer holding the view is emptied
};

class SceneModule {
 public:
  virtual ~SceneModule() = default;
  // The scene's constructor (`new`). May throw; the manager reports it.
  virtual SceneView newScene(const SceneParams& params) = 0;
  // Module-level clean-up, called before the module is unloaded. May throw.
  virtual void clean() {}
};

// Makes a module by name; an unknown name has no factory.
using SceneFactory = std::function<std::unique_ptr<SceneModule>()>;

}  // namespace brevio
