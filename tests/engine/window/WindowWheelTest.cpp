// The window feeds the desktop's mouse wheel to what is under the pointer, and + and - to a map. Runs on SDL's dummy
// video driver, so it needs no display.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "engine/geo/MapProjection.h"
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

TEST_F(WindowWheelTest, OverAMapTheWheelAndThePlusAndMinusKeysZoomIt) {
  engine::ScrollViewOptions o;
  o.top = 64;
  o.height = 358;
  o.scrollHeight = 1000;
  auto beneath = engine::ScrollView::create(*app, nullptr, o);
  engine::Native& n = app->native();
  const engine::Bounds area{0, 64, 320, 422};
  const engine::NativeViewId map = n.createMapView(area);
  n.setMapRegion(map, {{53.47, -2.62}, 0.85, 0.85});
  const auto scale = [&] {
    return engine::MapProjection(n.view(map)->region, area).pointsPerLongitudeDegree();
  };
  const double opening = scale();
  // A notch away from the user zooms in about the pointer; the list beneath stays.
  turn(100, 200, 1);
  const double notch = std::exp(engine::Window::kPointsPerWheelNotch /
                                engine::Native::kWheelZoomPoints);
  EXPECT_NEAR(scale(), opening * notch, opening * 1e-4);
  EXPECT_DOUBLE_EQ(beneath->contentOffset(), 0);
  for (const char* key : {"+", "-", "-"}) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window->turn();
  }
  EXPECT_NEAR(scale(), opening * notch / engine::Window::kKeyZoom, opening * 1e-4);
}

}  // namespace
