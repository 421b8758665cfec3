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
#include <memory>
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

}  // namespace
}  // namespace engine
