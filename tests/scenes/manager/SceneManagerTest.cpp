// The scene manager's changes, effects, module life and error report, on a headless engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/runtime/Console.h"
#include "services/feed/FeedState.h"
#include "scenes/manager/SceneManager.h"
#include "support/ScratchFolder.h"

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

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    engine::EngineParts parts;
    parts.device = *engine::deviceProfile("phone");
    parts.metrics = engine::computeMetrics(640, 960, false, false);
    parts.cachesDir = dir_;
    parts.resourceDir = dir_;
    engine_ = std::make_unique<engine::Engine>(parts);
    mgr_ = std::make_unique<SceneManager>(*engine_, feed_);
    for (const char* name : {"alpha", "beta"}) {
      mgr_->registerScene(name, [this, n = std::string(name)] {
        auto m = std::make_unique<RecordingScene>(*engine_, journal_, n);
        return m;
      });
    }
    mgr_->registerScene("broken", [] { return std::make_unique<ThrowingScene>(); });
    oldSink_ = engine::setConsoleSink([this](std::string_view l) { console_.emplace_back(l); });
  }
  ~SceneManagerTest() override { engine::setConsoleSink(std::move(oldSink_)); }
  RecordingScene* scene(const std::string& n) {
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
  testsupport::ScratchFolder scratch_{"scenes"};
  const std::filesystem::path& dir_ = scratch_.path();
  std::unique_ptr<engine::Engine> engine_;
  FeedState feed_;
  std::unique_ptr<SceneManager> mgr_;
  std::function<void(std::string_view)> oldSink_;
};

TEST_F(SceneManagerTest, ChangeWithoutEffectFinishesAfter50msAndUnloadsTheSceneThatLeft) {
  EXPECT_TRUE(mgr_->changeScene("alpha"));
  EXPECT_TRUE(mgr_->busy());
  EXPECT_TRUE(mgr_->shieldVisible());
  pump(49);
  EXPECT_EQ(onScreen(), "");
  pump(1);
  EXPECT_EQ(onScreen(), "alpha#1");
  EXPECT_FALSE(mgr_->busy());
  EXPECT_FALSE(mgr_->shieldVisible());
  EXPECT_EQ(mgr_->currentScene(), "alpha");
  EXPECT_DOUBLE_EQ(mgr_->nextLayer()->x(), mgr_->screenW());

  EXPECT_TRUE(mgr_->changeScene("beta", "an effect nobody knows"));
  pump(50);
  EXPECT_EQ(onScreen(), "beta#1");
  EXPECT_FALSE(mgr_->isLoaded("alpha"));
  const std::vector<std::string> expected = {"load alpha", "load beta", "view clean alpha#1",
                                             "module clean alpha", "unload alpha"};
  EXPECT_EQ(journal_.events, expected);

  // Loading it again runs it afresh: a new module object, so its state starts over.
  mgr_->changeScene("alpha");
  pump(50);
  EXPECT_EQ(scene("alpha")->built, 1);
  EXPECT_EQ(onScreen(), "alpha#1");
}

TEST_F(SceneManagerTest, ASecondChangeDuringAChangeIsIgnoredAndReportsSuccess) {
  mgr_->changeScene("alpha", "moveFromRight");
  EXPECT_TRUE(mgr_->changeScene("beta"));
  pump(400);
  EXPECT_EQ(mgr_->currentScene(), "alpha");
  EXPECT_FALSE(mgr_->isLoaded("beta"));
}

TEST_F(SceneManagerTest, AChangeAskedForWhenIdleWaitsForTheRunningChangeToEnd) {
  mgr_->changeScene("alpha", "moveFromRight");
  mgr_->changeSceneWhenIdle("beta");
  EXPECT_FALSE(mgr_->isLoaded("beta")) << "nothing starts while alpha slides in";
  pump(1000);
  EXPECT_EQ(mgr_->currentScene(), "beta");
  EXPECT_EQ(onScreen(), "beta#1");
  EXPECT_FALSE(mgr_->busy());

  // With nothing running it changes at once, like changeScene.
  mgr_->changeSceneWhenIdle("alpha");
  EXPECT_TRUE(mgr_->busy());
  pump(50);
  EXPECT_EQ(mgr_->currentScene(), "alpha");
}

TEST_F(SceneManagerTest, SameNameRebuildsWithoutModuleCleanUp) {
  mgr_->changeScene("alpha");
  pump(50);
  RecordingScene* first = scene("alpha");
  mgr_->changeScene("alpha");
  pump(50);
  EXPECT_EQ(scene("alpha"), first) << "the module stays loaded";
  EXPECT_EQ(first->built, 2);
  EXPECT_EQ(onScreen(), "alpha#2");
  EXPECT_EQ(mgr_->currentLayer()->numChildren(), 1u) << "the old view left with its layer";
  for (const auto& e : journal_.events) EXPECT_NE(e, "module clean alpha");
  EXPECT_NE(std::find(journal_.events.begin(), journal_.events.end(), "view clean alpha#1"),
            journal_.events.end());
}

TEST_F(SceneManagerTest, ParamsReachTheConstructorAndStraysAreAdopted) {
  mgr_->changeScene(SceneParams{{"stray", "loose badge"}}, "alpha", "");
  pump(50);
  RecordingScene* s = scene("alpha");
  EXPECT_EQ(s->lastParams.at("stray"), "loose badge");
  ASSERT_TRUE(s->stray);
  EXPECT_EQ(s->stray->parent()->name, "alpha#1") << "moved from the stage into the view";
  EXPECT_EQ(s->stray->ownerTag, "alpha");
  // It leaves with the scene.
  const engine::RectPtr stray = s->stray;
  EXPECT_FALSE(stray->removed());
  mgr_->changeScene("beta");
  pump(50);
  EXPECT_TRUE(stray->removed());
  const engine::DisplayObject* top = stray.get();
  while (top->parent() != nullptr) top = top->parent();
  EXPECT_NE(top, engine_->display().stage().get()) << "it left the screen with its view";
}

TEST_F(SceneManagerTest, MoveEffectsSlideBothLayersAtConstantSpeed) {
  struct Case {
    const char* effect;
    double nextX0, nextY0;    // where the next layer starts
    double curX100, curY100;  // where the current layer is half way
  };
  const double W = mgr_->screenW(), H = mgr_->screenH();
  const Case cases[] = {
      {"moveFromRight", W, 0, -W / 2, 0},  {"overFromRight", W, 0, 0, 0},
      {"moveFromLeft", -W, 0, W / 2, 0},   {"overFromLeft", -W, 0, 0, 0},
      {"moveFromTop", 0, -H, 0, H / 2},    {"overFromTop", 0, -H, 0, 0},
      {"moveFromBottom", 0, H, 0, -H / 2}, {"overFromBottom", 0, H, 0, 0},
  };
  mgr_->changeScene("alpha");
  pump(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    mgr_->changeScene(std::string(c.effect).find("Right") != std::string::npos ? "beta" : "alpha",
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
  mgr_->changeScene("alpha");
  pump(50);
  mgr_->changeScene("beta", "fade");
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
  mgr_->changeScene("alpha");
  pump(50);
  mgr_->changeScene("beta", "flip");
  pump(200);
  EXPECT_NEAR(mgr_->currentLayer()->xScale(), 0.001, 1e-9);
  EXPECT_NEAR(mgr_->nextLayer()->xScale(), 0.001, 1e-9) << "the next layer waits one step";
  pump(100);
  EXPECT_NEAR(mgr_->nextLayer()->xScale(), 0.5005, 1e-9);
  pump(100);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_DOUBLE_EQ(mgr_->currentLayer()->xScale(), 1);

  mgr_->changeScene("alpha", "crossfade");
  pump(200);
  EXPECT_NEAR(mgr_->nextLayer()->alpha(), 0.5, 1e-9);
  pump(200);
  EXPECT_FALSE(mgr_->busy());
  EXPECT_DOUBLE_EQ(mgr_->currentLayer()->alpha(), 1);
  EXPECT_EQ(onScreen(), "alpha#1");
}

TEST_F(SceneManagerTest, TheShieldSwallowsTouchesDuringAChange) {
  mgr_->changeScene("alpha");
  pump(50);
  int taps = 0;
  auto target = engine_->display().newRect(mgr_->currentLayer()->child(0)->parent(), 320, 480);
  target->setX(160);
  target->setY(240);
  target->addTapListener([&](const engine::TapEvent&) { return ++taps, true; });
  engine_->input().touch(engine::TouchPhase::Began, 100, 100);
  engine_->input().touch(engine::TouchPhase::Ended, 100, 100);
  EXPECT_EQ(taps, 1);
  mgr_->changeScene("beta", "moveFromRight");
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
    SceneManager mgr(*engine_, feed_);
    mgr.registerScene("broken", [] { return std::make_unique<ThrowingScene>(); });
    console_.clear();
    EXPECT_TRUE(mgr.changeScene(c.scene));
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
