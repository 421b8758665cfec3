#include "scenes/manager/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/runtime/Console.h"

namespace brevio {

using engine::Ms;

namespace {
constexpr Ms kStep{200};     // one effect step
constexpr Ms kNoEffect{50};  // a change without an effect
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

void SceneManager::registerScene(const SceneName& name, SceneFactory factory) {
  factories_[name] = std::move(factory);
}

SceneModule* SceneManager::module(const SceneName& name) const {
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

void SceneManager::adoptStrays(const SceneName& sceneName, const engine::GroupPtr& view) {
  const auto& stage = engine_.display().stage();
  const auto children = stage->children();  // copy: moving objects edits the list
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& obj = *it;
    if (!obj->ownerTag) obj->ownerTag = sceneName.text();
    if (*obj->ownerTag == sceneName.text() && sceneName != kMainScene && view && obj != view) {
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
                              const SceneName& name) {
  slot->removeSelf();
  auto clean = std::move(view.clean);
  view = SceneView{};
  freshLayer(slot, index);
  if (clean) {
    try {
      clean();
    } catch (const std::exception& e) {
      errorReport("Failed to clean object '" + name.text() +
                      "' - Please verify the localGroup.clean() function.",
                  e.what());
    }
  }
}

bool SceneManager::loadIntoNext(const SceneParams& params, const SceneName& scene) {
  const std::string& name = scene.text();
  if (!loaded_.count(scene)) {
    auto f = factories_.find(scene);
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
    loaded_[scene] = std::move(mod);
  }
  SceneModule* mod = loaded_[scene].get();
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
  nextName_ = scene;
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

bool SceneManager::changeScene(const SceneParams& params, const SceneName& scene,
                               SceneEffect effect) {
  if (busy_) return true;
  busy_ = true;
  adoptStrays(currentName_, currentView_.group);
  if (scene == kMainScene) return true;
  shield_->setVisible(true);
  if (!loadIntoNext(params, scene)) return false;  // the error report ends the run
  next_->setX(W_);
  next_->setY(0);
  adoptStrays(scene, nextView_.group);
  startEffect(effect);
  return true;
}

void SceneManager::changeSceneWhenIdle(const SceneName& scene, SceneEffect effect) {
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

namespace {

// The effects, as tweens of the two layers. Places are in screen widths (x) and heights (y),
// times in effect steps; a value left out is not tweened. The change finishes when the last
// tween ends. The "fade" effect, whose curtain swaps the scenes half way, has its own code.
enum class Layer { Current, Next };

struct LayerTween {
  Layer layer;
  int delay, length;
  std::optional<double> x, y, xScale = std::nullopt, yScale = std::nullopt, alpha = std::nullopt;
};

// Where the next layer starts.
struct LayerStart {
  double x, y, xScale = 1, yScale = 1, alpha = 1;
};

struct EffectRow {
  SceneEffect effect;
  LayerStart next;
  std::vector<LayerTween> tweens;
};

const std::vector<EffectRow>& effectTable() {
  constexpr auto none = std::nullopt;
  constexpr LayerTween kNextToOrigin{Layer::Next, 0, 1, 0, 0, none, none, none};
  static const std::vector<EffectRow> table = {
      {SceneEffect::MoveFromRight, {1, 0}, {{Layer::Current, 0, 1, -1, 0}, kNextToOrigin}},
      {SceneEffect::OverFromRight, {1, 0}, {kNextToOrigin}},
      {SceneEffect::MoveFromLeft, {-1, 0}, {{Layer::Current, 0, 1, 1, 0}, kNextToOrigin}},
      {SceneEffect::OverFromLeft, {-1, 0}, {kNextToOrigin}},
      {SceneEffect::MoveFromTop, {0, -1}, {{Layer::Current, 0, 1, 0, 1}, kNextToOrigin}},
      {SceneEffect::OverFromTop, {0, -1}, {kNextToOrigin}},
      {SceneEffect::MoveFromBottom, {0, 1}, {{Layer::Current, 0, 1, 0, -1}, kNextToOrigin}},
      {SceneEffect::OverFromBottom, {0, 1}, {kNextToOrigin}},
      {SceneEffect::Crossfade,
       {0, 0, 1, 1, 0},
       {{Layer::Current, 0, 2, none, none, none, none, 0},
        {Layer::Next, 0, 2, none, none, none, none, 1}}},
      {SceneEffect::Flip,
       {0.5, 0, 0.001},
       {{Layer::Current, 0, 1, 0.5, none, 0.001}, {Layer::Next, 1, 1, 0, none, 1}}},
      // The current layer shrinks to 0.7 and narrows to its middle line, then the next layer
      // widens from there and grows to full size.
      {SceneEffect::DownFlip,
       {0.5, 0.15, 0.001, 0.7},
       {{Layer::Current, 0, 1, 0.15, 0.15, 0.7, 0.7},
        {Layer::Current, 1, 1, 0.5, none, 0.001},
        {Layer::Next, 2, 1, 0.15, none, 0.7},
        {Layer::Next, 3, 1, 0, 0, 1, 1}}},
  };
  return table;
}

std::optional<double> times(std::optional<double> v, double scale) {
  return v ? std::optional<double>(*v * scale) : std::nullopt;
}

}  // namespace

void SceneManager::startEffect(SceneEffect effect) {
  if (effect == SceneEffect::Fade) return fade();
  const auto& table = effectTable();
  const auto row = std::find_if(table.begin(), table.end(),
                                [effect](const EffectRow& r) { return r.effect == effect; });
  if (row == table.end()) return noEffect();
  next_->setX(row->next.x * W_);
  next_->setY(row->next.y * H_);
  next_->setXScale(row->next.xScale);
  next_->setYScale(row->next.yScale);
  next_->setAlpha(row->next.alpha);
  for (std::size_t i = 0; i < row->tweens.size(); ++i) {
    const LayerTween& t = row->tweens[i];
    engine::TweenParams p = stepOf(t.length * kStep, t.delay * kStep);
    p.x = times(t.x, W_);
    p.y = times(t.y, H_);
    p.xScale = t.xScale;
    p.yScale = t.yScale;
    p.alpha = t.alpha;
    if (i + 1 == row->tweens.size()) p.onComplete = [this] { finishChange(); };
    tween(t.layer == Layer::Current ? current_ : next_, std::move(p));
  }
}

void SceneManager::fade() {
  const double W = W_, H = H_;
  auto curtain = engine_.display().newRect(overlay_.get(), 3 * W, 3 * H, engine::Color{0, 0, 0, 1});
  curtain->setAnchorX(0);
  curtain->setAnchorY(0);
  curtain->setX(-W);
  curtain->setY(-H);
  curtain->setAlpha(0);
  curtain->name = "fadeCurtain";
  engine::TweenParams in = stepOf(kStep);
  in.alpha = 1;
  // Fully black: the scenes swap, then the curtain lifts.
  in.onComplete = [this, curtain, W] {
    current_->setX(W);
    next_->setX(0);
    next_->setY(0);
    engine::TweenParams out = stepOf(kStep);
    out.alpha = 0;
    out.onComplete = [this, curtain] {
      curtain->removeSelf();
      finishChange();
    };
    engine_.tweens().to(curtain, out);
  };
  engine_.tweens().to(curtain, in);
}

void SceneManager::noEffect() {
  engine_.runtime().setTimeout(kNoEffect, [this] {
    current_->setX(W_);  // out of sight until it is emptied
    next_->setX(0);
    next_->setY(0);
    finishChange();
  });
}

void SceneManager::finishChange() {
  const SceneName oldName = currentName_;
  current_->setX(0);
  current_->setY(0);
  current_->setXScale(1);
  current_->setYScale(1);
  current_->setAlpha(1);
  // Keep the incoming view out of the layer that is emptied.
  engine::GroupPtr incoming = nextView_.group;
  emptyLayer(current_, kCurrentIndex, currentView_, oldName);
  if (failed_) return;
  if (oldName != nextName_ && oldName != kMainScene && loaded_.count(oldName)) {
    try {
      loaded_[oldName]->clean();
    } catch (const std::exception& e) {
      errorReport(
          "Failed to clean module '" + oldName.text() + "' - Please verify the clean() function.",
          e.what());
      return;
    }
    // Erasing frees the module at once: there is no collection to run later.
    loaded_.erase(oldName);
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
  nextName_ = kMainScene;
  busy_ = false;
  shield_->setVisible(false);
}

}  // namespace brevio
