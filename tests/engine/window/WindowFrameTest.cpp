// Each frame the window paints in part (only what changed, in a few boxes) must be the frame a
// whole repaint gives, shown unscaled through shared segments of our own (read back from the
// server once it has taken them), in SDL's window surface when the server has no shared memory,
// and scaled through a texture. The test runs itself again under a virtual X server (xvfb-run);
// skipped without one.

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/widgets/TableView.h"
#include "engine/window/Window.h"
#include "support/ScratchFolder.h"
#include "support/SurfacePixels.h"
#include "engine/window/ServerPixels.h"

namespace engine {
namespace {

constexpr const char* kUnderXvfb = "BREVIO_WINDOW_FRAME_UNDER_XVFB";

using testsupport::differingPixels;

// The frame the server shows in the window matches `fresh`.
void serverShows(Window& window, cairo_surface_t* fresh) {
  // Shared segments are put without waiting: the server has them once it said so.
  window.finishShowing();
  cairo_surface_t* shown = testsupport::serverPixels(window.sdlWindow());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(shown), cairo_image_surface_get_width(fresh));
  ASSERT_EQ(cairo_image_surface_get_height(shown), cairo_image_surface_get_height(fresh));
  EXPECT_EQ(differingPixels(shown, fresh), 0) << "the server shows another frame";
  cairo_surface_destroy(shown);
}

// A list of image-backed rows sliding in and scrolling, in a window of `device`'s screen shown
// the way `showing` says, each frame checked against a whole repaint (and, unscaled, what the
// server shows too).
void slideChecked(const std::string& device, const std::filesystem::path& dir,
                  Window::Showing showing) {
  SCOPED_TRACE(device);
  const auto profile = *deviceProfile(device);
  EngineParts parts;
  parts.device = profile;
  parts.metrics = computeMetrics(profile.pixelWidth, profile.pixelHeight, profile.landscape, false);
  parts.cachesDir = dir / device;
  parts.resourceDir = BREVIO_RESOURCE_DIR;
  parts.clock = ClockKind::Real;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  auto opened = Window::open(parts.metrics, "Brevio test");
  if (auto* why = std::get_if<std::string>(&opened)) FAIL() << *why;
  auto window = std::move(std::get<std::unique_ptr<Window>>(opened));
  ASSERT_EQ(window->showing(), showing);
  const bool unscaled = showing != Window::Showing::Texture;
  auto eng = std::make_unique<Engine>(parts, window->services());
  (void)eng->files().prepareCaches();
  window->attach(*eng);
  // The clock in the status bar is the desktop's; without it both paints show the same.
  eng->native().setStatusBar(StatusBar::Hidden);
  const auto& m = eng->display().metrics();
  TableViewOptions o;
  o.width = m.contentWidth;
  o.height = m.contentHeight;
  Engine* e = eng.get();
  o.onRowRender = [e](const RowRenderEvent& ev) {
    auto& d = e->display();
    auto ground = d.newImage(&ev.row, "images/locRects2.png", 240, ev.height);
    ground->setAnchor(0, 0);
    ground->setX(120);
    auto t = d.newText(&ev.row, "Opportunity number " + std::to_string(ev.index),
                       TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
    t->setAnchorX(0);
    t->setX(132);
    t->setY(ev.height / 2);
  };
  auto table = TableView::create(*eng, nullptr, o);
  for (int i = 0; i < 30; ++i) table->insertRow({22, {1, 1, 1, 1}, {0.87, 0.87, 0.87, 1}, false});
  Painter whole(eng->display());
  cairo_surface_t* fresh =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  struct Place {
    double x, y;
  };
  std::vector<Place> places;
  for (int f = 0; f < 8; ++f) places.push_back({m.contentWidth * (1 - (f + 1) / 8.0) + 0.37, 0});
  for (double y : {-13.3, -40.0, -41.5, -20.25}) places.push_back({0, y});
  places.push_back({m.contentWidth * 0.6, 0});
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    table->setX(places[i].x);
    table->setY(places[i].y);
    eng->runtime().noteChange();
    const std::uint64_t before = window->paintCount();
    window->turn();
    ASSERT_GT(window->paintCount(), before);
    ASSERT_NE(window->frame(), nullptr);
    cairo_t* cr = cairo_create(fresh);
    paintScreen(cr, whole, eng->native(), eng->runtime().now(), "");
    cairo_destroy(cr);
    EXPECT_EQ(differingPixels(window->frame(), fresh), 0);
    if (unscaled) serverShows(*window, fresh);
  }
  if (unscaled) {
    // Painted over and exposed, the window sends the whole frame again, nothing having changed.
    SCOPED_TRACE("exposed");
    window->finishShowing();
    testsupport::spoilAndExpose(window->sdlWindow());
    const std::uint64_t before = window->paintCount();
    window->turn();
    EXPECT_GT(window->paintCount(), before);
    serverShows(*window, fresh);
  }
  cairo_surface_destroy(fresh);
  table->removeSelf();
  table.reset();
  eng.reset();
  window.reset();
}

enum class XvfbRun { InChild, ChildRan, NoXvfb };

// Runs `test` of this program again in a child under a private X server started with
// `serverOptions`; InChild when this is that child, which then runs the test's body.
XvfbRun underXvfb(const char* test, const std::string& serverOptions) {
  if (std::getenv(kUnderXvfb) != nullptr) return XvfbRun::InChild;
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return XvfbRun::NoXvfb;
  testsupport::ScratchFolder scratch("window-frame");
  EXPECT_TRUE(scratch.ok());
  // This test alone, in a child under a private server, whatever video driver another test
  // of this program chose; the X libraries keep their allocations to the end, so the child's
  // leak check is off.
  const std::string command =
      std::string("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 ") + kUnderXvfb +
      "=1 xvfb-run -a -f '" + (scratch.path() / "Xauthority").string() + "' -s '" + serverOptions +
      "' '" + std::filesystem::read_symlink("/proc/self/exe").string() +
      "' --gtest_filter=" + test + " >'" + (scratch.path() / "out.txt").string() + "' 2>&1";
  const int st = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(st));
  std::ifstream out(scratch.path() / "out.txt");
  const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_EQ(WEXITSTATUS(st), 0) << said;
  return XvfbRun::ChildRan;
}

TEST(WindowFrame, EachFrameOfASlideIsTheFrameAWholeRepaintGives) {
  const XvfbRun run = underXvfb("WindowFrame.EachFrameOfASlideIsTheFrameAWholeRepaintGives",
                                "-screen 0 1280x1024x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-frame");
  ASSERT_TRUE(scratch.ok());
  // The tablet shows unscaled on the 1280 x 1024 screen, the tablet3 scaled down.
  slideChecked("tablet", scratch.path(), Window::Showing::SharedSegments);
  slideChecked("tablet3", scratch.path(), Window::Showing::Texture);
}

TEST(WindowFrame, WithoutSharedMemoryOnTheServerTheWindowSurfaceShowsEachFrame) {
  const XvfbRun run =
      underXvfb("WindowFrame.WithoutSharedMemoryOnTheServerTheWindowSurfaceShowsEachFrame",
                "-screen 0 1280x1024x24 -extension MIT-SHM");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-frame");
  ASSERT_TRUE(scratch.ok());
  slideChecked("tablet", scratch.path(), Window::Showing::WindowSurface);
}

// A phone's screen in a window: white, a blue title bar 44 points high and two rows below it
// that count the touches that begin on them.
class FittedScreen {
 public:
  FittedScreen(const std::filesystem::path& dir, bool fullscreen) {
    const auto profile = *deviceProfile("phone");
    EngineParts parts;
    parts.device = profile;
    parts.metrics = computeMetrics(profile.pixelWidth, profile.pixelHeight, false, false);
    parts.cachesDir = dir / "caches";
    parts.resourceDir = BREVIO_RESOURCE_DIR;
    parts.clock = ClockKind::Real;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto opened = Window::open(parts.metrics, "Brevio test", fullscreen);
    if (auto* why = std::get_if<std::string>(&opened)) {
      ADD_FAILURE() << *why;
      return;
    }
    window = std::move(std::get<std::unique_ptr<Window>>(opened));
    engine = std::make_unique<Engine>(parts, window->services());
    window->attach(*engine);
    engine->native().setStatusBar(StatusBar::Hidden);
    Display& d = engine->display();
    ground_ = d.newRect(nullptr, 320, 480, Color{1, 1, 1, 1});
    ground_->setAnchor(0, 0);
    title_ = d.newRect(nullptr, 320, 44, Color{0, 0, 1, 1});
    title_->setAnchor(0, 0);
    for (int i = 0; i < 2; ++i) {
      rows_[i] = d.newRect(nullptr, 320, 50, Color{1, 1, 1, 1});
      rows_[i]->setAnchor(0, 0);
      rows_[i]->setY(100 + 50 * i);
      rows_[i]->addTouchListener([this, i](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++touches[i];
        return true;
      });
    }
  }
  ~FittedScreen() {
    for (auto& r : rows_) r.reset();
    title_.reset();
    ground_.reset();
    engine.reset();
    window.reset();
  }
  // What the server shows in the window, once it has every frame.
  cairo_surface_t* shown() {
    window->turn();
    window->finishShowing();
    return testsupport::serverPixels(window->sdlWindow());
  }
  // A left click at window coordinates (x, y).
  void click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
    window->turn();
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  int touches[2] = {0, 0};

 private:
  std::shared_ptr<DisplayObject> ground_, title_;
  std::shared_ptr<DisplayObject> rows_[2];
};

std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) *
                                                          cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xffffff, kBlue = 0x0000ff;

// The window of `w` x `h` shows the phone's 640 x 960 frame whole and centred, bars black:
// checked at points of the frame (in its own pixels) and beside it.
void showsFitted(FittedScreen& s, int w, int h) {
  int ww = 0, wh = 0;
  // The server sizes a window that fills the display when it gets to it; the window hears of
  // it through its events, which each turn reads (a busy machine can take a few turns).
  for (int turn = 0; turn < 50; ++turn) {
    SDL_GetWindowSize(s.window->sdlWindow(), &ww, &wh);
    if (ww == w && wh == h) break;
    s.window->turn();
  }
  ASSERT_EQ(ww, w);
  ASSERT_EQ(wh, h);
  const double scale = std::min(w / 640.0, h / 960.0);
  const int fx = static_cast<int>((w - 640 * scale) / 2), fy = static_cast<int>((h - 960 * scale) / 2);
  cairo_surface_t* shown = s.shown();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(shown), w);
  ASSERT_EQ(cairo_image_surface_get_height(shown), h);
  const auto at = [&](double px, double py) {
    return pixelAt(shown, fx + static_cast<int>(px * scale), fy + static_cast<int>(py * scale));
  };
  EXPECT_EQ(at(320, 40), kBlue) << "the title bar";
  EXPECT_EQ(at(320, 600), kWhite) << "below the title";
  EXPECT_EQ(at(20, 600), kWhite) << "the frame's left edge";
  EXPECT_EQ(at(620, 600), kWhite) << "the frame's right edge";
  // The bars: left and right of a wide window's frame, above and below a tall one's.
  if (fx > 4) {
    EXPECT_EQ(pixelAt(shown, fx / 2, h / 2), kBlack);
    EXPECT_EQ(pixelAt(shown, w - 1 - fx / 2, h / 2), kBlack);
  }
  if (fy > 4) {
    EXPECT_EQ(pixelAt(shown, w / 2, fy / 2), kBlack);
    EXPECT_EQ(pixelAt(shown, w / 2, h - 1 - fy / 2), kBlack);
  }
  cairo_surface_destroy(shown);
  // A click lands on the row under it in the fitted frame: the rows are 100 to 150 and 150 to
  // 200 points, two pixels a point.
  const int before0 = s.touches[0], before1 = s.touches[1];
  const int x = fx + static_cast<int>(320 * scale);
  s.click(x, fy + static_cast<int>(2 * 125 * scale));
  EXPECT_EQ(s.touches[0], before0 + 1);
  EXPECT_EQ(s.touches[1], before1);
  s.click(x, fy + static_cast<int>(2 * 175 * scale));
  EXPECT_EQ(s.touches[0], before0 + 1);
  EXPECT_EQ(s.touches[1], before1 + 1);
  // In a bar beside the frame, no row hears it.
  if (fy > 4) {
    s.click(x, fy / 2);
    EXPECT_EQ(s.touches[0] + s.touches[1], before0 + before1 + 2);
  }
}

TEST(WindowFit, AResizedWindowShowsTheScreenFittedAndTakesClicksThroughTheFit) {
  const XvfbRun run = underXvfb("WindowFit.AResizedWindowShowsTheScreenFittedAndTakesClicksThroughTheFit",
                                "-screen 0 1280x1024x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-fit");
  ASSERT_TRUE(scratch.ok());
  FittedScreen s(scratch.path(), false);
  ASSERT_TRUE(s.window);
  EXPECT_EQ(SDL_GetWindowFlags(s.window->sdlWindow()) & SDL_WINDOW_RESIZABLE, SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(s.window->showing(), Window::Showing::SharedSegments);
  showsFitted(s, 640, 960);
  struct Size {
    int w, h;
  };
  // Wider than the frame's shape, taller, smaller than it, and back to its own size; all within
  // the screen from the window's place (320, 32), so that the server can read it all back.
  for (const Size& size : {Size{900, 600}, Size{500, 980}, Size{320, 300}, Size{640, 960}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    SDL_SetWindowSize(s.window->sdlWindow(), size.w, size.h);
    showsFitted(s, size.w, size.h);
  }
}

TEST(WindowFit, AskedForTheWindowFillsTheDisplayWithTheScreenFittedInIt) {
  const XvfbRun run = underXvfb("WindowFit.AskedForTheWindowFillsTheDisplayWithTheScreenFittedInIt",
                                "-screen 0 1280x1024x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-fit");
  ASSERT_TRUE(scratch.ok());
  FittedScreen s(scratch.path(), true);
  ASSERT_TRUE(s.window);
  EXPECT_NE(SDL_GetWindowFlags(s.window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  showsFitted(s, 1280, 1024);
}

TEST(WindowFit, APhonesDisplayIsFilledUnasked) {
  const XvfbRun run =
      underXvfb("WindowFit.APhonesDisplayIsFilledUnasked", "-screen 0 720x1440x24 -dpi 300");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-fit");
  ASSERT_TRUE(scratch.ok());
  const std::optional<DisplayShape> display = Window::display();
  ASSERT_TRUE(display);
  EXPECT_EQ(display->pixelWidth, 720);
  EXPECT_EQ(display->pixelHeight, 1440);
  EXPECT_NEAR(display->dpi, 300, 5);
  FittedScreen s(scratch.path(), false);
  ASSERT_TRUE(s.window);
  showsFitted(s, 720, 1440);
}

}  // namespace
}  // namespace engine
