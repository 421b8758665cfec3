#include "scenes/manager/SceneManager.h"

#include <cmath>
#include <exception>

#include "engine/runtime/Console.h"

namespace brevio {

using engine::Ms;

namespace {
constexpr Ms kStep{200};     // one effect step
constexpr Ms kNoEffect{50};  // a change without an effect
constexpr Ms kCollectAfter{200};
constexpr std::size_t kCurrentIndex = 0, kNextIndex = 1;

// Every step of an effect runs at constant speed.
engine::TweenParams stepOf(Ms time, Ms delay = Ms{0}) {
  engine::TweenParams p;
  p.time = time;
  p.delay = delay;
  p.easing = engine::Easing::Linear;
  return p;
}
}  // namespace

SceneManager::SceneManager(engine::Engine& engine, FeedState& feed) : engine_(engine), feed_(feed) {
  const auto& m = engine_.display().metrics();
  W_ = m.contentWidth + 2 * std::ceil(std::abs(m.screenOriginX()));
  H_ = m.contentHeight + 2 * std::ceil(std::abs(m.screenOriginY()));
  auto& d = engine_.display();
  root_ = d.newGroup();
  root_->name = "mavrelView";
  current_ = d.newGroup(root_.get());
  next_ = d.newGroup(root_.get());
  next_->setX(W_);
  shieldLayer_ = d.newGroup(root_.get());
  overlay_ = d.newGroup(root_.get());
  shield_ = d.newRect(shieldLayer_.get(), 3 * W_, 3 * H_, engine::Color{1, 1, 1, 1});
  shield_->setAnchor(0, 0);
  shield_->setX(-W_);
  shield_->setY(-H_);
  shield_->setAlpha(0.01);
  shield_->setVisible(false);
  shield_->name = "touchShield";
  shield_->addTouchListener([](const engine::TouchEvent&) { return true; });
  shield_->addTapListener([](const engine::TapEvent&) { return true; });
}

SceneManager::~SceneManager() { engine_.runtime().cancelTimer(idleRetry_); }

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

SceneModule* SceneManager::module(const std::string& name) const {
  auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.get();
}

void SceneManager::errorReport(const std::string& text, const std::string& detail) {
  failed_ = true;
  const std::string message = "ERROR: " + text;
  engine_.native().showAlert(
      "Error/Bug: Please contact support", message, {"OK"}, [this, message, detail](int) {
        const std::string dashes(23, '-');
        engine::consoleLine("");
        engine::consoleLine(dashes);
        engine::consoleLine(message);
        engine::consoleLine(dashes);
        engine::consoleLine(detail);
        engine::consoleLine(dashes);
        engine_.runtime().requestQuit(1, "the app ended with the error report: " + message +
                                             (detail.empty() ? "" : ": " + detail));
      });
}

void SceneManager::adoptStrays(const std::string& sceneName, const engine::GroupPtr& view) {
  const auto& stage = engine_.display().stage();
  const auto children = stage->children();  // copy: moving objects edits the list
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& obj = *it;
    if (!obj->ownerTag) obj->ownerTag = sceneName;
    if (*obj->ownerTag == sceneName && sceneName != "main" && view && obj != view) {
      view->insert(obj);
    }
  }
}

engine::GroupPtr SceneManager::freshLayer(engine::GroupPtr& slot, std::size_t index) {
  slot = std::make_shared<engine::Group>();
  root_->insert(index, slot);
  return slot;
}

void SceneManager::emptyLayer(engine::GroupPtr& slot, std::size_t index, SceneView& view,
                              const std::string& name) {
  slot->removeSelf();
  auto clean = std::move(view.clean);
  view = SceneView{};
  freshLayer(slot, index);
  if (clean) {
    try {
      clean();
    } catch (const std::exception& e) {
      errorReport(
          "Failed to clean object '" + name + "' - Please verify the localGroup.clean() function.",
          e.what());
    }
  }
}

bool SceneManager::loadIntoNext(const SceneParams& params, const std::string& name) {
  if (!loaded_.count(name)) {
    auto f = factories_.find(name);
    std::unique_ptr<SceneModule> mod;
    std::string why = "module '" + name + "' not found";
    if (f != factories_.end()) {
      try {
        mod = f->second();
      } catch (const std::exception& e) {
        why = e.what();
      }
    }
    if (!mod) {
      errorReport("Failed to load module '" + name +
                      "' - Please check if the file exists and it is correct.",
                  why);
      return false;
    }
    loaded_[name] = std::move(mod);
  }
  SceneModule* mod = loaded_[name].get();
  emptyLayer(next_, kNextIndex, nextView_, nextName_);
  if (failed_) return false;
  SceneView view;
  try {
    view = mod->newScene(params);
  } catch (const std::exception& e) {
    errorReport("Failed to execute new( params ) function on '" + name + "'.", e.what());
    return false;
  }
  if (!view.group) {
    errorReport("Module '" + name + "' must return a new display group.");
    return false;
  }
  next_->insert(view.group);
  nextView_ = std::move(view);
  nextName_ = name;
  if (nextView_.initVars) {
    try {
      nextView_.initVars();
    } catch (const std::exception& e) {
      errorReport("Failed to initiate variables of object '" + name +
                      "' - Please verify the localGroup.initVars() function.",
                  e.what());
      return false;
    }
  }
  return true;
}

bool SceneManager::changeScene(const SceneParams& params, const std::string& scene,
                               const std::string& effect) {
  if (busy_) return true;
  busy_ = true;
  adoptStrays(currentName_, currentView_.group);
  if (scene == "main") return true;
  shield_->setVisible(true);
  loadingName_ = scene;
  if (!loadIntoNext(params, scene)) return true;  // the error report ends the run
  next_->setX(W_);
  next_->setY(0);
  adoptStrays(scene, nextView_.group);
  startEffect(effect);
  return true;
}

void SceneManager::changeSceneWhenIdle(const std::string& scene, const std::string& effect) {
  if (busy_) {
    engine_.runtime().cancelTimer(idleRetry_);
    idleRetry_ = engine_.runtime().setTimeout(
        engine::Ms{50}, [this, scene, effect] { changeSceneWhenIdle(scene, effect); });
    return;
  }
  changeScene(scene, effect);
}

void SceneManager::tween(const engine::GroupPtr& layer, engine::TweenParams p) {
  engine_.tweens().to(layer, std::move(p));
}

void SceneManager::startEffect(const std::string& effect) {
  using engine::TweenParams;
  auto done = [this] { finishChange(); };
  const double W = W_, H = H_;
  auto move = [&](double nx, double ny, std::optional<double> cx, std::optional<double> cy) {
    next_->setX(nx);
    next_->setY(ny);
    if (cx || cy) {
      TweenParams c = stepOf(kStep);
      c.x = cx;
      c.y = cy;
      tween(current_, c);
    }
    TweenParams n = stepOf(kStep);
    n.x = 0;
    n.y = 0;
    n.onComplete = done;
    tween(next_, n);
  };
  if (effect == "moveFromRight") return move(W, 0, -W, 0);
  if (effect == "overFromRight") return move(W, 0, std::nullopt, std::nullopt);
  if (effect == "moveFromLeft") return move(-W, 0, W, 0);
  if (effect == "overFromLeft") return move(-W, 0, std::nullopt, std::nullopt);
  if (effect == "moveFromTop") return move(0, -H, 0, H);
  if (effect == "overFromTop") return move(0, -H, std::nullopt, std::nullopt);
  if (effect == "moveFromBottom") return move(0, H, 0, -H);
  if (effect == "overFromBottom") return move(0, H, std::nullopt, std::nullopt);
  if (effect == "crossfade") {
    next_->setX(0);
    next_->setY(0);
    next_->setAlpha(0);
    TweenParams c = stepOf(2 * kStep);
    c.alpha = 0;
    tween(current_, c);
    TweenParams n = stepOf(2 * kStep);
    n.alpha = 1;
    n.onComplete = done;
    tween(next_, n);
    return;
  }
  if (effect == "fade") {
    auto curtain =
        engine_.display().newRect(overlay_.get(), 3 * W, 3 * H, engine::Color{0, 0, 0, 1});
    curtain->setAnchor(0, 0);
    curtain->setX(-W);
    curtain->setY(-H);
    curtain->setAlpha(0);
    curtain->name = "fadeCurtain";
    TweenParams in = stepOf(kStep);
    in.alpha = 1;
    in.onComplete = [this, curtain, done, W] {
      current_->setX(W);
      next_->setX(0);
      next_->setY(0);
      TweenParams out = stepOf(kStep);
      out.alpha = 0;
      out.onComplete = [curtain, done] {
        curtain->removeSelf();
        done();
      };
      engine_.tweens().to(curtain, out);
    };
    engine_.tweens().to(curtain, in);
    return;
  }
  if (effect == "flip") {
    next_->setX(W / 2);
    next_->setXScale(0.001);
    TweenParams c = stepOf(kStep);
    c.xScale = 0.001;
    c.x = W / 2;
    tween(current_, c);
    TweenParams n = stepOf(kStep, kStep);
    n.xScale = 1;
    n.x = 0;
    n.onComplete = done;
    tween(next_, n);
    return;
  }
  if (effect == "downFlip") {
    next_->setX(W / 2);
    next_->setY(0.15 * H);
    next_->setXScale(0.001);
    next_->setYScale(0.7);
    TweenParams s1 = stepOf(kStep);
    s1.xScale = 0.7;
    s1.yScale = 0.7;
    s1.x = 0.15 * W;
    s1.y = 0.15 * H;
    tween(current_, s1);
    TweenParams s2 = stepOf(kStep, kStep);
    s2.xScale = 0.001;
    s2.x = W / 2;
    tween(current_, s2);
    TweenParams s3 = stepOf(kStep, 2 * kStep);
    s3.xScale = 0.7;
    s3.x = 0.15 * W;
    tween(next_, s3);
    TweenParams s4 = stepOf(kStep, 3 * kStep);
    s4.xScale = 1;
    s4.yScale = 1;
    s4.x = 0;
    s4.y = 0;
    s4.onComplete = done;
    tween(next_, s4);
    return;
  }
  // Any other name, or none: no animation.
  engine_.runtime().setTimeout(kNoEffect, [this, W] {
    current_->setX(W);  // out of sight until it is emptied
    next_->setX(0);
    next_->setY(0);
    finishChange();
  });
}

void SceneManager::finishChange() {
  const std::string oldName = currentName_;
  current_->setX(0);
  current_->setY(0);
  current_->setScale(1);
  current_->setAlpha(1);
  // Keep the incoming view out of the layer that is emptied.
  engine::GroupPtr incoming = nextView_.group;
  emptyLayer(current_, kCurrentIndex, currentView_, oldName);
  if (failed_) return;
  if (oldName != nextName_ && oldName != "main" && loaded_.count(oldName)) {
    try {
      loaded_[oldName]->clean();
    } catch (const std::exception& e) {
      errorReport("Failed to clean module '" + oldName + "' - Please verify the clean() function.",
                  e.what());
      return;
    }
    loaded_.erase(oldName);
    // A full collection would run here on a garbage-collected platform; C++ freed the module
    // above, so the timer only keeps the manager's timing the same.
    engine_.runtime().setTimeout(kCollectAfter, [] {});
  }
  if (incoming) {
    current_->insert(incoming);
  }
  currentView_ = std::move(nextView_);
  nextView_ = SceneView{};
  currentName_ = nextName_;
  next_->removeSelf();
  freshLayer(next_, kNextIndex);
  next_->setX(W_);
  nextName_ = "main";
  busy_ = false;
  shield_->setVisible(false);
}

}  // namespace brevio
