// A still window sleeps: the loop's wait is the time to the next timer, or the longest sleep when
// nothing is due, and no wait at all while something moves. Runs on SDL's dummy video driver.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <variant>

#include "engine/window/Window.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;

class WindowIdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto opened = engine::Window::open(app->display().metrics(), "idle");
    if (auto* why = std::get_if<std::string>(&opened)) GTEST_SKIP() << *why;
    window = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
    window->attach(*app);
    // The first turns paint the whole window and run the frames start-up asked for.
    for (int i = 0; i < 3; ++i) window->turn();
  }
  void TearDown() override {
    window.reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  testsupport::TestEngine app;
  std::unique_ptr<engine::Window> window;
};

TEST_F(WindowIdleTest, AStillWindowSleepsUntilTheNextTimerAndNotWhileAnythingMoves) {
  EXPECT_EQ(window->idleWait(), engine::Window::kLongestIdleMs) << "nothing is due";

  app->runtime().setTimeout(Ms{300}, [] {});
  const int untilTimer = window->idleWait();
  EXPECT_GT(untilTimer, 0);
  EXPECT_LE(untilTimer, 300);

  const auto listener = app->runtime().addFrameListener([&](Ms) { app->runtime().noteChange(); });
  window->turn();
  EXPECT_EQ(window->idleWait(), 0) << "a frame listener moving something gets every frame";
  app->runtime().removeFrameListener(listener);
}

}  // namespace
