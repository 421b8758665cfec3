// On a Wayland compositor that scales its output twice (as a phone's does), the window paints
// its frame on the output's pixels, twice its points each way, and the compositor shows them as
// they are: a line one pixel high is one pixel high on the output, not stretched to two rows or
// blurred. The pointer comes in the window's points and lands where the frame painted. The test
// runs itself again as a client of a weston of its own (under_weston.sh); skipped without one.

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/window/Window.h"
#include "engine/window/WindowedEngine.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnderWeston = "BREVIO_WINDOW_HIDPI_UNDER_WESTON";

std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) +
                    static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xffffff;

// The phone's screen: white, two rows of their own colours (100 to 150 and 150 to 200 points
// down) that count the touches beginning on them, and a black line across.
class PhoneScreen {
 public:
  explicit PhoneScreen(const fs::path& dir) {
    testsupport::WindowedEngine opened;
    std::string why;
    if (!testsupport::openWindowed({"phone", dir / "caches"}, &opened, &why)) {
      ADD_FAILURE() << why;
      return;
    }
    window = std::move(opened.window);
    engine = std::move(opened.engine);
    engine->native().setStatusBar(StatusBar::Hidden);
    Display& d = engine->display();
    ground_ = d.newRect(nullptr, 320, 480, Color{1, 1, 1, 1});
    ground_->setAnchor(0, 0);
    const Color colours[2] = {{0.9, 0.3, 0.3, 1}, {0.3, 0.6, 0.9, 1}};
    for (int i = 0; i < 2; ++i) {
      rows_[i] = d.newRect(nullptr, 320, 50, colours[i]);
      rows_[i]->setAnchor(0, 0);
      rows_[i]->setY(100 + 50 * i);
      rows_[i]->addTouchListener([this, i](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++touches[i];
        return true;
      });
    }
    line_ = d.newRect(nullptr, 300, 1, Color{0, 0, 0, 1});
    line_->setAnchor(0, 0);
    line_->setX(10);
  }
  ~PhoneScreen() {
    line_.reset();
    for (auto& r : rows_) r.reset();
    ground_.reset();
    engine.reset();
    window.reset();
  }
  // The content metrics of the frame as painted, on the window's pixels.
  [[nodiscard]] ContentMetrics fitted() const {
    const Fit f = window->shownFit();
    return atPixelSize(engine->display().metrics(), f.width, f.height);
  }
  // Puts the line on pixel row `row` of the frame, one pixel high.
  void lineOnRow(int row) {
    const ContentMetrics m = fitted();
    line_->setY((row - m.offsetY) / m.pixelsPerPointY);
    line_->setSize(300, 1 / m.pixelsPerPointY);
    engine->runtime().noteChange();
    window->turn();
  }
  // A press and release at (x, y) in the window's points, as SDL gives the mouse's place, or as
  // a finger's fraction of the window.
  void press(bool finger, double x, double y) {
    testsupport::queuePress(window->sdlWindow(), x, y, finger);
    window->turn();
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  int touches[2] = {0, 0};

 private:
  std::shared_ptr<DisplayObject> ground_;
  std::shared_ptr<DisplayObject> rows_[2];
  RectPtr line_;
};

// How many rows of the compositor's output are black over the longest black run found across a
// row, and how long that run is: the app's line as the compositor shows it.
struct BlackRun {
  int length = 0, rows = 0;
  // The rows just above and below the line have the colour of the ground a few rows off it (the
  // compositor may dim the whole window while it fades in): no grey of a line spread over them.
  bool plainAround = false;
  int x = 0, y = 0;  // where the run begins
  std::uint32_t ground = 0, above = 0, below = 0;
};
BlackRun longestBlackRun(cairo_surface_t* shot) {
  const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
  BlackRun best;
  int bestX = 0, bestY = 0;
  for (int y = 0; y < h; ++y) {
    int start = 0;
    for (int x = 0; x <= w; ++x) {
      if (x < w && pixelAt(shot, x, y) == kBlack) continue;
      if (x - start > best.length) {
        best.length = x - start;
        bestX = start;
        bestY = y;
      }
      start = x + 1;
    }
  }
  if (best.length == 0) return best;
  const int mid = bestX + best.length / 2;
  int top = bestY, bottom = bestY;
  while (bottom + 1 < h && pixelAt(shot, mid, bottom + 1) == kBlack) ++bottom;
  best.rows = bottom - top + 1;
  best.x = bestX;
  best.y = bestY;
  best.ground = pixelAt(shot, mid, top - 4);
  best.above = pixelAt(shot, mid, top - 1);
  best.below = pixelAt(shot, mid, bottom + 1);
  const bool light = (best.ground & 0xff) > 0xc0 && ((best.ground >> 8) & 0xff) > 0xc0 &&
                     ((best.ground >> 16) & 0xff) > 0xc0;
  best.plainAround = light && best.above == best.ground && best.below == best.ground;
  if (top < 4 || bottom + 1 >= h) return best;
  return best;
}

TEST(WindowHiDpi, OnAnOutputScaledTwiceTheFrameIsPaintedOnItsPixelsAndTapsLandInPoints) {
  testsupport::ScratchFolder scratch("window-hidpi");
  ASSERT_TRUE(scratch.ok());
  if (std::getenv(kUnderWeston) == nullptr) {
    // This test alone, as a client of a weston of its own whose output is 700 x 1000 points on
    // twice as many pixels.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 ") + kUnderWeston + "=1 '" +
        BREVIO_SOURCE_ROOT + "/tests/engine/window/under_weston.sh' 2 700 1000 '" +
        fs::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=WindowHiDpi.* >'" + (scratch.path() / "out.txt").string() + "' 2>&1";
    const int st = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(st));
    std::ifstream out(scratch.path() / "out.txt");
    const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    if (WEXITSTATUS(st) == 77) GTEST_SKIP() << said;
    EXPECT_EQ(WEXITSTATUS(st), 0) << said;
    return;
  }
  PhoneScreen s(scratch.path());
  ASSERT_TRUE(s.window);
  // The compositor tells the window its scale when it maps it: a few turns.
  int pw = 0, ph = 0, points = 0, ptsH = 0;
  for (int turn = 0; turn < 100; ++turn) {
    s.window->turn();
    SDL_GetWindowSize(s.window->sdlWindow(), &points, &ptsH);
    SDL_GetWindowSizeInPixels(s.window->sdlWindow(), &pw, &ph);
    if (points > 0 && pw == 2 * points && s.window->frame() != nullptr &&
        cairo_image_surface_get_width(s.window->frame()) == s.window->shownFit().width) {
      break;
    }
    s.window->waitFrame();
  }
  EXPECT_EQ(pw, 2 * points) << "the window has no more pixels than points";
  EXPECT_EQ(ph, 2 * ptsH);
  // The frame is the screen fitted into the window's pixels, twice what its points hold.
  const Fit f = s.window->shownFit();
  const Fit inPoints = fitInto(640, 960, points, ptsH);
  ASSERT_NE(s.window->frame(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(s.window->frame()), f.width);
  EXPECT_EQ(cairo_image_surface_get_height(s.window->frame()), f.height);
  EXPECT_NEAR(f.width, 2 * inPoints.width, 2);
  EXPECT_NEAR(f.height, 2 * inPoints.height, 2);

  // A line one pixel high in the frame is one pixel high on the output, white around it.
  const int row = static_cast<int>(f.height * 0.7);
  s.lineOnRow(row);
  EXPECT_EQ(pixelAt(s.window->frame(), f.width / 2, row), kBlack);
  EXPECT_EQ(pixelAt(s.window->frame(), f.width / 2, row - 1), kWhite);
  for (int turn = 0; turn < 10; ++turn) {
    s.window->waitFrame();
    s.window->turn();
  }
  s.window->finishShowing();
  ASSERT_EQ(std::system(("cd '" + scratch.path().string() +
                         "' && weston-screenshooter >/dev/null 2>&1").c_str()),
            0);
  fs::path shotFile;
  for (const auto& e : fs::directory_iterator(scratch.path())) {
    if (e.path().extension() == ".png") shotFile = e.path();
  }
  ASSERT_FALSE(shotFile.empty()) << "weston took no screenshot";
  cairo_surface_t* shot = cairo_image_surface_create_from_png(shotFile.c_str());
  ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
  const BlackRun line = longestBlackRun(shot);
  // 300 points long: 600 of the output's pixels.
  EXPECT_NEAR(line.length, 300 * s.fitted().pixelsPerPointX, 3);
  EXPECT_EQ(line.rows, 1) << "the line is stretched on the output";
  EXPECT_TRUE(line.plainAround) << "the line is blurred on the output: at (" << line.x << ", "
                                << line.y << "), " << std::hex << line.above << " above, "
                                << line.below << " below, the ground " << line.ground;
  // The compositor's screenshot, kept where BREVIO_WINDOW_HIDPI_SHOT says, for a person to see.
  if (const char* keep = std::getenv("BREVIO_WINDOW_HIDPI_SHOT")) {
    fs::copy_file(shotFile, keep, fs::copy_options::overwrite_existing);
  }
  cairo_surface_destroy(shot);

  // A tap in the window's points on a row's place takes that row: the rows' edge is 150 content
  // points down, in the frame's pixels at fitted.offsetY + 150 * ppp, in the window's points
  // half that from the frame's top.
  const ContentMetrics m = s.fitted();
  const double edge = (f.y + m.offsetY + 150 * m.pixelsPerPointY) / 2;  // in window points
  const double across = (f.x + f.width / 2.0) / 2;
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    const int before0 = s.touches[0], before1 = s.touches[1];
    s.press(finger, across, edge - 12);
    EXPECT_EQ(s.touches[0], before0 + 1);
    EXPECT_EQ(s.touches[1], before1);
    s.press(finger, across, edge + 12);
    EXPECT_EQ(s.touches[0], before0 + 1);
    EXPECT_EQ(s.touches[1], before1 + 1);
  }
}

}  // namespace
}  // namespace engine
