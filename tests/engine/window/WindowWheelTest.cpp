// The window feeds the desktop's mouse wheel to what is under the pointer. Runs on SDL's dummy
// video driver, so it needs no display.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "engine/widgets/ScrollView.h"
#include "engine/window/Window.h"
#include "support/TestEngine.h"

namespace {

class WindowWheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto opened = engine::Window::open(app->display().metrics(), "wheel");
    if (auto* why = std::get_if<std::string>(&opened)) GTEST_SKIP() << *why;
    window = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
    window->attach(*app);
  }
  void TearDown() override {
    window.reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  // A wheel event as SDL reports it, at the window pixel over content point (x, y).
  void turn(double x, double y, float notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = windowPixel(x, [this](int p) { return window->toContentX(p); });
    e.wheel.mouseY = windowPixel(y, [this](int p) { return window->toContentY(p); });
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window->turn();
  }

  // The window pixel that the window's own (linear) mapping takes to content point `v`.
  template <class ToContent>
  static Sint32 windowPixel(double v, ToContent toContent) {
    const double at0 = toContent(0), at1000 = toContent(1000);
    return static_cast<Sint32>(std::lround((v - at0) / (at1000 - at0) * 1000));
  }

  testsupport::TestEngine app;
  std::unique_ptr<engine::Window> window;
};

TEST_F(WindowWheelTest, ANotchTurnedTowardsTheUserScrollsTheViewUnderThePointerUp) {
  engine::ScrollViewOptions o;
  o.top = 200;
  o.height = 200;
  o.scrollHeight = 1000;
  auto view = engine::ScrollView::create(*app, nullptr, o);
  const double notch = engine::Window::kPointsPerWheelNotch;
  turn(160, 300, -1);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -notch);
  turn(160, 300, -2.5F);  // a trackpad's finer steps
  EXPECT_DOUBLE_EQ(view->contentOffset(), -notch * 3.5);
  turn(160, 300, 1);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -notch * 2.5);
  turn(160, 100, -1);  // above the view
  EXPECT_DOUBLE_EQ(view->contentOffset(), -notch * 2.5);

  // An open alert is modal: the wheel scrolls nothing beneath it.
  app->native().showAlert("Alert", "Wait.", {"OK"}, [](int) {});
  turn(160, 300, -1);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -notch * 2.5);
}

}  // namespace
