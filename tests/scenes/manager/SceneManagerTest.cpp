// The scene manager's changes, effects, module life and error report, on a headless engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/runtime/Console.h"
#include "services/feed/FeedState.h"
#include "scenes/manager/SceneManager.h"
#include "support/TestEngine.h"

namespace brevio {
namespace {

using engine::Ms;

struct Journal {
  std::vector<std::string> events;
  int instances = 0;
};

// A scene module that records what the manager does with it.
class RecordingScene : public SceneModule {
 public:
  RecordingScene(engine::Engine& e, Journal& j, std::string name) : e_(e), j_(j), name_(name) {
    j_.events.push_back("load " + name_);
  }
  ~RecordingScene() override { j_.events.push_back("unload " + name_); }
  SceneView newScene(const SceneParams& params) override {
    ++built;
    ++j_.instances;
    SceneView v;
    v.group = e_.display().newGroup();
    v.group->name = name_ + "#" + std::to_string(built);
    auto label = e_.display().newRect(v.group.get(), 10, 10);
    label->name = "content";
    if (auto it = params.find("stray"); it != params.end()) {
      // Made on the stage, outside the view: the adoption pass must move it in.
      stray = e_.display().newRect(nullptr, 5, 5);
      stray->name = it->second;
    }
    lastParams = params;
    const std::string id = v.group->name;
    v.clean = [this, id] { j_.events.push_back("view clean " + id); };
    return v;
  }
  void clean() override { j_.events.push_back("module clean " + name_); }

  int built = 0;
  SceneParams lastParams;
  engine::RectPtr stray;

 private:
  engine::Engine& e_;
  Journal& j_;
  std::string name_;
};

class ThrowingScene : public SceneModule {
 public:
  SceneView newScene(const SceneParams&) override { throw std::runtime_error("boom in new"); }
};

const SceneName kAlpha{"alpha"}, kBeta{"beta"}, kBroken{"broken"};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    mgr_ = std::make_unique<SceneManager>(*engine_, feed_);
    for (const char* name : {"alpha", "beta"}) {
      mgr_->registerScene(SceneName{name}, [this, n = std::string(name)] {
        auto m = std::make_unique<RecordingScene>(*engine_, journal_, n);
        return m;
      });
    }
    mgr_->registerScene(kBroken, [] { return std::make_unique<ThrowingScene>(); });
    oldSink_ = engine::setConsoleSink([this](std::string_view l) { console_.emplace_back(l); });
  }
  ~SceneManagerTest() override { engine::setConsoleSink(std::move(oldSink_)); }
  RecordingScene* scene(const SceneName& n) {
    return static_cast<RecordingScene*>(mgr_->module(n));
  }
  void pump(int ms) { engine_->runtime().advance(Ms{ms}); }
  // The name of the view in the current layer, or "" when it is empty.
  std::string onScreen() {
    const auto& layer = mgr_->currentLayer();
    return layer->numChildren() ? layer->child(0)->name : "";
  }

  // The journal outlives the modules that write into it as they unload.
  Journal journal_;
  std::vector<std::string> console_;
  testsupport::TestEngine engine_;
  FeedState feed_;
  std::unique_ptr<SceneManager> mgr_;
  std::function<void(std::string_view)> oldSink_;
};

TEST_F(SceneManagerTest, ChangeWithoutEffectFinishesAfter50msAndUnloadsTheSceneThatLeft) {
  EXPECT_TRUE(mgr_->changeScene(kAlpha));
  EXPECT_TRUE(mgr_->busy());
  EXPECT_TRUE(mgr_->shieldVisible());
  pump(49);
  EXPECT_EQ(onScreen(), "");
  pump(1);
  EXPECT_EQ(onScreen(), "alpha#1");
  EXPECT_FALSE(mgr_->busy());
  EXPECT_FALSE(mgr_->shieldVisible());
  EXPECT_EQ(mgr_->currentScene(), kAlpha);
  EXPECT_DOUBLE_EQ(mgr_->nextLayer()->x(), mgr_->screenW());

  EXPECT_TRUE(mgr_->changeScene(kBeta, SceneEffect::None));
  pump(50);
  EXPECT_EQ(onScreen(), "beta#1");
  EXPECT_FALSE(mgr_->isLoaded(kAlpha));
  const std::vector<std::string> expected = {"load alpha", "load beta", "view clean alpha#1",
                                             "module clean alpha", "unload alpha"};
  EXPECT_EQ(journal_.events, expected);

  // Loading it again runs it afresh: a new module object, so its state starts over.
  mgr_->changeScene(kAlpha);
  pump(50);
  EXPECT_EQ(scene(kAlpha)->built, 1);
  EXPECT_EQ(onScreen(), "alpha#1");
}

TEST_F(SceneManagerTest, ASecondChangeDuringAChangeIsIgnoredAndReportsSuccess) {
  mgr_->changeScene(kAlpha, SceneEffect::MoveFromRight);
  EXPECT_TRUE(mgr_->changeScene(kBeta));
  pump(400);
  EXPECT_EQ(mgr_->currentScene(), kAlpha);
  EXPECT_FALSE(mgr_->isLoaded(kBeta));
}

TEST_F(SceneManagerTest, AChangeAskedForWhenIdleWaitsForTheRunningChangeToEnd) {
  mgr_->changeScene(kAlpha, SceneEffect::MoveFromRight);
  mgr_->changeSceneWhenIdle(kBeta);
  EXPECT_FALSE(mgr_->isLoaded(kBeta)) << "nothing starts while alpha slides in";
  pump(1000);
  EXPECT_EQ(mgr_->currentScene(), kBeta);
  EXPECT_EQ(onScreen(), "beta#1");
  EXPECT_FALSE(mgr_->busy());

  // With nothing running it changes at once, like changeScene.
  mgr_->changeSceneWhenIdle(kAlpha);
  EXPECT_TRUE(mgr_->busy());
  pump(50);
  EXPECT_EQ(mgr_->currentScene(), kAlpha);
}

TEST_F(SceneManagerTest, SameNameRebuildsWithoutModuleCleanUp) {
  mgr_->changeScene(kAlpha);
  pump(50);
  RecordingScene* first = scene(kAlpha);
  mgr_->changeScene(kAlpha);
  pump(50);
  EXPECT_EQ(scene(kAlpha), first) << "the module stays loaded";
  EXPECT_EQ(first->built, 2);
  EXPECT_EQ(onScreen(), "alpha#2");
  EXPECT_EQ(mgr_->currentLayer()->numChildren(), 1u) << "the old view left with its layer";
  for (const auto& e : journal_.events) EXPECT_NE(e, "module clean alpha");
  EXPECT_NE(std::find(journal_.events.begin(), journal_.events.end(), "view clean alpha#1"),
            journal_.events.end());
}

TEST_F(SceneManagerTest, ParamsReachTheConstructorAndStraysAreAdopted) {
  mgr_->changeScene(SceneParams{{"stray", "loose badge"}}, kAlpha);
  pump(50);
  RecordingScene* s = scene(kAlpha);
  EXPECT_EQ(s->lastParams.at("stray"), "loose badge");
  ASSERT_TRUE(s->stray);
  EXPECT_EQ(s->stray->parent()->name, "alpha#1") << "moved from the stage into the view";
  EXPECT_EQ(s->stray->ownerTag, "alpha");
  // It leaves with the scene.
  const engine::RectPtr stray = s->stray;
  EXPECT_FALSE(stray->removed());
  mgr_->changeScene(kBeta);
  pump(50);
  EXPECT_TRUE(stray->removed());
  const engine::DisplayObject* top = stray.get();
  while (top->parent() != nullptr) top = top->parent();
  EXPECT_NE(top, engine_->display().stage().get()) << "it left the screen with its view";
}

TEST_F(SceneManagerTest, MoveEffectsSlideBothLayersAtConstantSpeed) {
  struct Case {
    const char* name;
    SceneEffect effect;
    double nextX0, nextY0;    // where the next layer starts
    double curX100, curY100;  // where the current layer is half way
  };
  const double W = mgr_->screenW(), H = mgr_->screenH();
  const Case cases[] = {
      {"moveFromRight", SceneEffect::MoveFromRight, W, 0, -W / 2, 0},
      {"overFromRight", SceneEffect::OverFromRight, W, 0, 0, 0},
      {"moveFromLeft", SceneEffect::MoveFromLeft, -W, 0, W / 2, 0},
      {"overFromLeft", SceneEffect::OverFromLeft, -W, 0, 0, 0},
      {"moveFromTop", SceneEffect::MoveFromTop, 0, -H, 0, H / 2},
      {"overFromTop", SceneEffect::OverFromTop, 0, -H, 0, 0},
      {"moveFromBottom", SceneEffect::MoveFromBottom, 0, H, 0, -H / 2},
      {"overFromBottom", SceneEffect::OverFromBottom, 0, H, 0, 0},
  };
  mgr_->changeScene(kAlpha);
  pump(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mgr_->changeScene(std::string(c.name).find("Right") != std::string::npos ? kBeta : kAlpha,
                      c.effect);
    EXPECT_DOUBLE_EQ(mgr_->nextLayer()->x(), c.nextX0);
    EXPECT_DOUBLE_EQ(mgr_->nextLayer()->y(), c.nextY0);
    pump(100);
    EXPECT_NEAR(mgr_->currentLayer()->x(), c.curX100, 1e-9);
    EXPECT_NEAR(mgr_->currentLayer()->y(), c.curY100, 1e-9);
    EXPECT_NEAR(mgr_->nextLayer()->x(), c.nextX0 / 2, 1e-9);
    EXPECT_NEAR(mgr_->nextLayer()->y(), c.nextY0 / 2, 1e-9);
    pump(99);
    EXPECT_TRUE(mgr_->busy());
    pump(1);
    EXPECT_FALSE(mgr_->busy());
    EXPECT_DOUBLE_EQ(mgr_->currentLayer()->x(), 0);
  }
}

TEST_F(SceneManagerTest, FadeSwapsWhenTheCurtainIsBlackAndTakes400ms) {
  mgr_->changeScene(kAlpha);
  pump(50);
  mgr_->changeScene(kBeta, SceneEffect::Fade);
  ASSERT_GE(engine_->display().stage()->numChildren(), 1u);
  pump(199);
  EXPECT_EQ(onScreen(), "alpha#1");
  EXPECT_NE(mgr_->nextLayer()->x(), 0);
  pump(1);
  // Fully black: the layers swap at once.
  EXPECT_DOUBLE_EQ(mgr_->nextLayer()->x(), 0);
  EXPECT_DOUBLE_EQ(mgr_->currentLayer()->x(), mgr_->screenW());
  pump(199);
  EXPECT_TRUE(mgr_->busy());
  pump(1);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_EQ(onScreen(), "beta#1");
}

TEST_F(SceneManagerTest, FlipAndCrossfadeTakeTwoSteps) {
  mgr_->changeScene(kAlpha);
  pump(50);
  mgr_->changeScene(kBeta, SceneEffect::Flip);
  pump(200);
  EXPECT_NEAR(mgr_->currentLayer()->xScale(), 0.001, 1e-9);
  EXPECT_NEAR(mgr_->nextLayer()->xScale(), 0.001, 1e-9) << "the next layer waits one step";
  pump(100);
  EXPECT_NEAR(mgr_->nextLayer()->xScale(), 0.5005, 1e-9);
  pump(100);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_DOUBLE_EQ(mgr_->currentLayer()->xScale(), 1);

  mgr_->changeScene(kAlpha, SceneEffect::Crossfade);
  pump(200);
  EXPECT_NEAR(mgr_->nextLayer()->alpha(), 0.5, 1e-9);
  pump(200);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_DOUBLE_EQ(mgr_->currentLayer()->alpha(), 1);
  EXPECT_EQ(onScreen(), "alpha#1");
}

TEST_F(SceneManagerTest, DownFlipShrinksTheOldSceneAwayThenGrowsTheNewOneInFourSteps) {
  // Where both layers stand at each 100 ms of the 800 ms change.
  struct Layer {
    double x, y, xScale, yScale;
  };
  struct Checkpoint {
    int ms;
    Layer current, next;
  };
  const double W = mgr_->screenW(), H = mgr_->screenH();
  const Layer shrunk{0.15 * W, 0.15 * H, 0.7, 0.7}, edge{W / 2, 0.15 * H, 0.001, 0.7};
  const Checkpoint checkpoints[] = {
      // (1) the current layer shrinks to 0.7 both ways towards (0.15W, 0.15H);
      {0, {0, 0, 1, 1}, edge},
      {100, {0.075 * W, 0.075 * H, 0.85, 0.85}, edge},
      {200, shrunk, edge},
      // (2) it narrows to its middle line;
      {300, {0.325 * W, 0.15 * H, 0.3505, 0.7}, edge},
      {400, edge, edge},
      // (3) the next layer widens from that line to 0.7;
      {500, edge, {0.325 * W, 0.15 * H, 0.3505, 0.7}},
      {600, edge, shrunk},
      // (4) it grows to full size at (0, 0).
      {700, edge, {0.075 * W, 0.075 * H, 0.85, 0.85}},
  };
  mgr_->changeScene(kAlpha);
  pump(50);
  mgr_->changeScene(kBeta, SceneEffect::DownFlip);
  int at = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(c.ms);
    pump(c.ms - at);
    at = c.ms;
    for (const auto& [layer, want] :
         {std::pair{mgr_->currentLayer(), c.current}, std::pair{mgr_->nextLayer(), c.next}}) {
      EXPECT_NEAR(layer->x(), want.x, 1e-9);
      EXPECT_NEAR(layer->y(), want.y, 1e-9);
      EXPECT_NEAR(layer->xScale(), want.xScale, 1e-9);
      EXPECT_NEAR(layer->yScale(), want.yScale, 1e-9);
      EXPECT_DOUBLE_EQ(layer->alpha(), 1);
    }
    EXPECT_EQ(onScreen(), "alpha#1");
    EXPECT_TRUE(mgr_->busy());
  }
  pump(799 - at);
  EXPECT_TRUE(mgr_->busy());
  pump(1);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_EQ(onScreen(), "beta#1");
  const auto& shown = *mgr_->currentLayer();
  EXPECT_DOUBLE_EQ(shown.x(), 0);
  EXPECT_DOUBLE_EQ(shown.y(), 0);
  EXPECT_DOUBLE_EQ(shown.xScale(), 1);
  EXPECT_DOUBLE_EQ(shown.yScale(), 1);
}

TEST_F(SceneManagerTest, TheShieldSwallowsTouchesDuringAChange) {
  mgr_->changeScene(kAlpha);
  pump(50);
  int taps = 0;
  auto target = engine_->display().newRect(mgr_->currentLayer()->child(0)->parent(), 320, 480);
  target->setX(160);
  target->setY(240);
  target->addTapListener([&](const engine::TapEvent&) { return ++taps, true; });
  engine_->input().touch(engine::TouchPhase::Began, 100, 100);
  engine_->input().touch(engine::TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
  mgr_->changeScene(kBeta, SceneEffect::MoveFromRight);
  engine_->input().touch(engine::TouchPhase::Began, 100, 100);
  engine_->input().touch(engine::TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
}

TEST_F(SceneManagerTest, FailuresEndInTheErrorReport) {
  struct Case {
    const char* scene;
    const char* message;
    const char* detail;
  };
  const Case cases[] = {
      {"nowhere",
       "ERROR: Failed to load module 'nowhere' - Please check if the file exists and it is "
       "correct.",
       "module 'nowhere' not found"},
      {"broken", "ERROR: Failed to execute new( params ) function on 'broken'.", "boom in new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const SceneName scene{c.scene};
    SceneManager mgr(*engine_, feed_);
    mgr.registerScene(kBroken, [] { return std::make_unique<ThrowingScene>(); });
    console_.clear();
    EXPECT_FALSE(mgr.changeScene(scene)) << "a scene that cannot be loaded or built is rejected";
    const engine::Alert* a = engine_->native().topAlert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "Error/Bug: Please contact support");
    EXPECT_EQ(a->message, c.message);
    EXPECT_EQ(a->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(mgr.shieldVisible()) << "the shield stays up until the program stops";
    EXPECT_TRUE(console_.empty()) << "nothing is written before the alert is dismissed";
    ASSERT_TRUE(engine_->native().answer("OK"));
    engine_->runtime().runPending();
    const std::string dashes(23, '-');
    const std::vector<std::string> lines = {"", dashes, c.message, dashes, c.detail, dashes};
    EXPECT_EQ(console_, lines);
    EXPECT_TRUE(engine_->runtime().quitRequested());
    EXPECT_NE(engine_->runtime().quitStatus(), 0);
    // What a script driving the app reports on the line it was on.
    EXPECT_EQ(engine_->runtime().quitReason(),
              "the app ended with the error report: " + std::string(c.message) + ": " + c.detail);
  }
}

}  // namespace
}  // namespace brevio
