// Clicks in the window on SDL's dummy video driver (no display needed): a native view takes the
// clicks that land on it, and the app below hears nothing of them; clicks beside it reach the
// app as before, in a window of the screen's size and in resized ones.

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/geo/MapProjection.h"
#include "engine/window/Window.h"
#include "engine/window/WindowedEngine.h"
#include "engine/window/WindowViews.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class WindowClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (fs::temp_directory_path() / "brevio-click-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    const DeviceProfile profile = *deviceProfile("phone");
    EngineParts parts;
    parts.device = profile;
    parts.metrics = computeMetrics(profile.pixelWidth, profile.pixelHeight, false, false);
    parts.cachesDir = dir_ / "caches";
    parts.resourceDir = dir_;
    parts.clock = ClockKind::Real;
    auto opened = Window::open(parts.metrics, "click test");
    if (auto* why = std::get_if<std::string>(&opened)) FAIL() << *why;
    window_ = std::move(std::get<std::unique_ptr<Window>>(opened));
    engine_ = std::make_unique<Engine>(parts, window_->services());
    window_->attach(*engine_);
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    // The drivers chosen for this test are not the next test's.
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }

  // The window pixel whose content coordinate is nearest to `c`.
  int windowX(double c) const {
    int best = 0;
    for (int i = 1; i < 4000; ++i) {
      if (std::abs(window_->toContentX(i) - c) < std::abs(window_->toContentX(best) - c)) best = i;
    }
    return best;
  }
  int windowY(double c) const {
    int best = 0;
    for (int i = 1; i < 4000; ++i) {
      if (std::abs(window_->toContentY(i) - c) < std::abs(window_->toContentY(best) - c)) best = i;
    }
    return best;
  }
  // A press and release of the left button at content point (x, y), then one turn of the loop.
  void click(double x, double y) {
    testsupport::queuePress(window_->sdlWindow(), windowX(x), windowY(y));
    window_->turn();
  }

  fs::path dir_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(WindowClickTest, AMapTakesItsClicksAndAPinClickChoosesThePin) {
  Display& d = engine_->display();
  auto below = d.newRect(nullptr, 320, 480, Color{0, 0, 0, 1});
  below->setAnchor(0, 0);
  int appTouches = 0;
  below->addTouchListener([&](const TouchEvent&) {
    ++appTouches;
    return true;
  });
  Native& n = engine_->native();
  struct Size {
    int w, h;
  };
  // The window as it opened, then wider than the screen's shape and twice its size: the window
  // paints on its own pixels and the clicks come back through the same fit.
  for (const Size& size : {Size{0, 0}, Size{1000, 700}, Size{1280, 1920}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    if (size.w > 0) SDL_SetWindowSize(window_->sdlWindow(), size.w, size.h);
    appTouches = 0;
    const Bounds area{0, 64, 320, 422};
    const NativeViewId map = n.createMapView(area);
    const MapRegion region{{53.4794, -2.2453}, 0.85, 0.85};
    n.setMapRegion(map, region);
    n.addMapMarker(map, {53.4794, -2.2453, "Centre", "of the map"});
    window_->turn();
    if (size.w > 0) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_->sdlWindow(), &ww, &wh);
      ASSERT_EQ(ww, size.w);
      ASSERT_EQ(wh, size.h);
      ASSERT_NE(window_->frame(), nullptr);
      EXPECT_EQ(cairo_image_surface_get_width(window_->frame()), window_->shownFit().width);
      EXPECT_EQ(cairo_image_surface_get_height(window_->frame()), window_->shownFit().height);
    }

    // On the pin's head: the pin is chosen and the app hears nothing.
    const ScreenPoint pin = MapProjection(region, area).toScreen(region.centre);
    click(pin.x, pin.y - 24);
    EXPECT_EQ(n.view(map)->callout, 0u);
    EXPECT_EQ(appTouches, 0);
    // Elsewhere on the map: the callout goes, and still nothing reaches the app.
    click(40, 300);
    EXPECT_FALSE(n.view(map)->callout);
    EXPECT_EQ(appTouches, 0);
    // Above the map the app has the click (its touch began and ended).
    click(160, 40);
    EXPECT_EQ(appTouches, 2);
    // A removed map takes no more clicks.
    n.removeView(map);
    click(pin.x, pin.y - 24);
    EXPECT_EQ(appTouches, 4);
  }
}

}  // namespace
}  // namespace engine
