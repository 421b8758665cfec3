// Each frame the window paints in part (only what changed, in a few boxes) must be the frame a
// whole repaint gives at the size the screen is fitted to in the window, shown pixel for pixel
// through shared segments of our own (read back from the server once it has taken them), in
// SDL's window surface when the server has no shared memory, and through a texture centred
// between black bars; a resized window paints on its own pixels, sharp, and its clicks land
// where it painted. The test runs itself again under a virtual X server (xvfb-run); skipped
// without one.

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
#include "engine/window/ShmPresenter.h"
#include "engine/window/Window.h"
#include "support/ScratchFolder.h"
#include "support/SurfacePixels.h"
#include "engine/window/ServerPixels.h"
#include "engine/window/WindowedEngine.h"

namespace engine {
namespace {

constexpr const char* kUnderXvfb = "BREVIO_WINDOW_FRAME_UNDER_XVFB";

using testsupport::differingPixels;

std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) +
                    static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

// A copy of the `f.width` x `f.height` pixels of `s` at (f.x, f.y); the caller destroys it.
cairo_surface_t* cut(cairo_surface_t* s, const Fit& f) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, s, -f.x, -f.y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

// Window pixels outside the fit that are not black.
int litBarPixels(cairo_surface_t* s, const Fit& f) {
  int n = 0;
  for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
      const bool inside = x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height;
      n += !inside && pixelAt(s, x, y) != 0;
    }
  }
  return n;
}

// The server shows `fresh` pixel for pixel at the window's fit, black around it.
void serverShows(Window& window, cairo_surface_t* fresh) {
  // Shared segments are put without waiting: the server has them once it said so.
  window.finishShowing();
  cairo_surface_t* shown = testsupport::serverPixels(window.sdlWindow());
  ASSERT_NE(shown, nullptr);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
  ASSERT_EQ(cairo_image_surface_get_width(shown), ww);
  ASSERT_EQ(cairo_image_surface_get_height(shown), wh);
  const Fit f = window.shownFit();
  cairo_surface_t* inFit = cut(shown, f);
  EXPECT_EQ(differingPixels(inFit, fresh), 0) << "the server shows another frame";
  EXPECT_EQ(litBarPixels(shown, f), 0) << "the bars are not black";
  cairo_surface_destroy(inFit);
  cairo_surface_destroy(shown);
}

// Sizes the window to `w` x `h` at the screen's corner (the server reads back only what is on
// the screen) and turns until the server has done so and the window has heard of it.
void resizeTo(Window& window, int w, int h) {
  SDL_SetWindowSize(window.sdlWindow(), w, h);
  SDL_SetWindowPosition(window.sdlWindow(), 0, 0);
  testsupport::ServerPlace at;
  int ww = 0, wh = 0;
  // A busy server carries requests out late, and the window hears of them a few turns later.
  for (int turn = 0; turn < 200; ++turn) {
    window.turn();
    ASSERT_TRUE(testsupport::serverPlace(window.sdlWindow(), &at));
    SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
    if (at.x == 0 && at.y == 0 && at.width == w && at.height == h && ww == w && wh == h) break;
    // A move the server took before the resize went through is asked for again.
    if (at.x != 0 || at.y != 0) SDL_SetWindowPosition(window.sdlWindow(), 0, 0);
  }
  window.turn();
  ASSERT_EQ(at.x, 0);
  ASSERT_EQ(at.y, 0);
  ASSERT_EQ(at.width, w);
  ASSERT_EQ(at.height, h);
  ASSERT_EQ(ww, w);
  ASSERT_EQ(wh, h);
}

// A part of a slide: the window sized `w` x `h` first (0: as it opened), shown the way
// `showing` says.
struct SlideStage {
  int w = 0, h = 0;
  Window::Showing showing;
};

// A list of image-backed rows as wide and high as `eng`'s screen, for slides and scrolls.
std::shared_ptr<TableView> slideList(Engine& eng) {
  const auto& m = eng.display().metrics();
  TableViewOptions o;
  o.width = m.contentWidth;
  o.height = m.contentHeight;
  Engine* e = &eng;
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
  auto table = TableView::create(eng, nullptr, o);
  for (int i = 0; i < 30; ++i) table->insertRow({22, {1, 1, 1, 1}, {0.87, 0.87, 0.87, 1}, false});
  return table;
}

// A list of image-backed rows sliding in and scrolling, in a window of `device`'s screen sized
// and shown as `stages` say one after the other, each frame checked against a whole repaint at
// the window's fitted size and against what the server shows.
void slideChecked(const std::string& device, const std::filesystem::path& dir,
                  const std::vector<SlideStage>& stages) {
  SCOPED_TRACE(device);
  testsupport::WindowedEngine opened;
  std::string why;
  if (!testsupport::openWindowed({device, dir / device}, &opened, &why)) FAIL() << why;
  std::unique_ptr<Window>& window = opened.window;
  std::unique_ptr<Engine>& eng = opened.engine;
  (void)eng->files().prepareCaches();
  // The clock in the status bar is the desktop's; without it both paints show the same.
  eng->native().setStatusBar(StatusBar::Hidden);
  const auto& m = eng->display().metrics();
  auto table = slideList(*eng);
  Painter whole(eng->display());
  cairo_surface_t* fresh = nullptr;
  struct Place {
    double x, y;
  };
  std::vector<Place> places;
  for (int f = 0; f < 8; ++f) places.push_back({m.contentWidth * (1 - (f + 1) / 8.0) + 0.37, 0});
  for (double y : {-13.3, -40.0, -41.5, -20.25}) places.push_back({0, y});
  places.push_back({m.contentWidth * 0.6, 0});
  const std::size_t perStage = (places.size() + stages.size() - 1) / stages.size();
  for (std::size_t i = 0; i < places.size(); ++i) {
    const SlideStage& stage = stages[i / perStage];
    SCOPED_TRACE("frame " + std::to_string(i) + " in " + std::to_string(stage.w) + "x" +
                 std::to_string(stage.h));
    if (i % perStage == 0) {
      // Sized anew: the window and its whole repaint paint at the new fit.
      if (stage.w > 0) resizeTo(*window, stage.w, stage.h);
      ASSERT_EQ(window->showing(), stage.showing);
      const Fit f = window->shownFit();
      whole.setPixelSize(f.width, f.height);
      if (fresh) cairo_surface_destroy(fresh);
      fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
    }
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
    if (stage.showing == Window::Showing::SharedSegments) {
      // The few boxes painted go to the server, not the hundreds of glyph-sized rectangles that
      // changed inside them: a request and a copy per row each, they cost more than the pixels.
      EXPECT_LE(window->lastShown().size(), 16u);
    }
    serverShows(*window, fresh);
  }
  // At the size each window opens, the slide's steps across are whole pixels: those frames were
  // checked above with what moved copied along rather than painted.
  EXPECT_GT(window->movedPixels(), 0u);
  if (stages.back().showing != Window::Showing::Texture) {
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
  using enum engine::Showing;
  // A window of the screen's own shape shows its frame through shared segments, whatever its
  // size (the tablet3 opens at the desktop's 1280 x 960, and is then made half its size); one of
  // another shape through the texture between bars.
  slideChecked("tablet", scratch.path(),
               {{0, 0, SharedSegments}, {900, 900, Texture}, {1024, 768, SharedSegments}});
  slideChecked("tablet3", scratch.path(),
               {{0, 0, SharedSegments}, {1024, 768, SharedSegments}, {1100, 1000, Texture}});
  slideChecked("phone", scratch.path(),
               {{0, 0, SharedSegments}, {900, 600, Texture}, {500, 750, SharedSegments}});
}

// The server copies what moved along inside the window; where another window lies over the
// copy's source the server has nothing to copy, says so, and the window sends its frame whole.
// While part of the window is hidden, what moved is sent as pixels; once it shows whole again,
// copied along again.
TEST(WindowFrame, WhatIsCopiedAlongFromUnderAnotherWindowIsSentAgainWhole) {
  const XvfbRun run =
      underXvfb("WindowFrame.WhatIsCopiedAlongFromUnderAnotherWindowIsSentAgainWhole",
                "-screen 0 1280x1024x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-frame");
  ASSERT_TRUE(scratch.ok());
  testsupport::WindowedEngine opened;
  std::string why;
  if (!testsupport::openWindowed({"tablet", scratch.path() / "tablet"}, &opened, &why)) FAIL() << why;
  Window& window = *opened.window;
  Engine& eng = *opened.engine;
  (void)eng.files().prepareCaches();
  eng.native().setStatusBar(StatusBar::Hidden);
  resizeTo(window, 1024, 768);
  ASSERT_EQ(window.showing(), Window::Showing::SharedSegments);
  const ShmPresenter* segments = window.sharedSegments();
  ASSERT_NE(segments, nullptr);
  const auto& m = eng.display().metrics();
  auto table = slideList(eng);
  table->setX(m.contentWidth / 2);
  eng.runtime().noteChange();
  window.turn();
  window.finishShowing();
  const Fit f = window.shownFit();
  Painter whole(eng.display());
  whole.setPixelSize(f.width, f.height);
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
  // Another window over the right quarter: a step left copies pixels from under it onto the
  // shown strip beside it.
  const cairo_rectangle_int_t over{f.width * 3 / 4, 0, f.width - f.width * 3 / 4, f.height};
  // Pixels outside `hidden` (when given) where the server does not show the whole repaint.
  const auto wrongPixels = [&](const cairo_rectangle_int_t* hidden) {
    window.finishShowing();
    cairo_t* cr = cairo_create(fresh);
    paintScreen(cr, whole, eng.native(), eng.runtime().now(), "");
    cairo_destroy(cr);
    cairo_surface_t* shown = testsupport::serverPixels(window.sdlWindow());
    if (!shown) return -1;
    cairo_surface_t* inFit = cut(shown, f);
    // What the other window hides is the server's to fill when it goes (an expose).
    for (cairo_surface_t* s : {inFit, fresh}) {
      if (!hidden) break;
      cairo_t* c = cairo_create(s);
      cairo_rectangle(c, hidden->x, hidden->y, hidden->width, hidden->height);
      cairo_fill(c);
      cairo_destroy(c);
    }
    const int n = differingPixels(inFit, fresh);
    cairo_surface_destroy(inFit);
    cairo_surface_destroy(shown);
    return n;
  };
  const auto step = [&](int pixels) {
    table->setX(table->x() - pixels / whole.metrics().pixelsPerPointX);
    eng.runtime().noteChange();
    window.turn();
  };
  // Unheard of, inside ours: the server copies nothing from under it, and says so afterwards.
  const unsigned long inside =
      testsupport::coverPart(window.sdlWindow(), over.x, over.y, over.width, over.height, true);
  ASSERT_NE(inside, 0u);
  {
    SCOPED_TRACE("a step from under a window inside ours");
    const std::uint64_t moved = window.movedPixels();
    step(64);
    EXPECT_GT(window.movedPixels(), moved) << "the step was copied along";
    window.finishShowing();
    // Nothing changed since, yet the window paints and sends its frame again.
    const std::uint64_t paints = window.paintCount();
    window.turn();
    EXPECT_GT(window.paintCount(), paints);
    EXPECT_EQ(wrongPixels(&over), 0);
  }
  testsupport::uncover(window.sdlWindow(), inside);
  window.turn();
  const unsigned long cover =
      testsupport::coverPart(window.sdlWindow(), over.x, over.y, over.width, over.height);
  ASSERT_NE(cover, 0u);
  {
    SCOPED_TRACE("a step while another window lies over ours");
    const std::uint64_t along = segments->copiedAlong();
    step(48);
    EXPECT_EQ(segments->copiedAlong(), along) << "nothing is copied along in a hidden window";
    EXPECT_EQ(wrongPixels(&over), 0);
  }
  testsupport::uncover(window.sdlWindow(), cover);
  {
    SCOPED_TRACE("a step once it went");
    window.turn();  // the expose: the whole frame again
    EXPECT_EQ(wrongPixels(nullptr), 0);
    const std::uint64_t along = segments->copiedAlong();
    step(80);
    EXPECT_GT(segments->copiedAlong(), along);
    EXPECT_EQ(wrongPixels(nullptr), 0);
  }
  cairo_surface_destroy(fresh);
  table->removeSelf();
}

TEST(WindowFrame, WithoutSharedMemoryOnTheServerTheWindowSurfaceShowsEachFrame) {
  const XvfbRun run =
      underXvfb("WindowFrame.WithoutSharedMemoryOnTheServerTheWindowSurfaceShowsEachFrame",
                "-screen 0 1280x1024x24 -extension MIT-SHM");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-frame");
  ASSERT_TRUE(scratch.ok());
  using enum engine::Showing;
  slideChecked("tablet", scratch.path(),
               {{0, 0, WindowSurface}, {1000, 750, WindowSurface}, {900, 900, Texture}});
}

// A phone's screen in a window: white, a blue title bar 44 points high and two rows below it
// that count the touches that begin on them.
class FittedScreen {
 public:
  FittedScreen(const std::filesystem::path& dir, bool fullscreen) {
    testsupport::WindowedEngine opened;
    std::string why;
    if (!testsupport::openWindowed({"phone", dir / "caches", fullscreen}, &opened, &why)) {
      ADD_FAILURE() << why;
      return;
    }
    window = std::move(opened.window);
    engine = std::move(opened.engine);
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
    testsupport::queuePress(window->sdlWindow(), x, y);
    window->turn();
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  int touches[2] = {0, 0};

 private:
  std::shared_ptr<DisplayObject> ground_, title_;
  std::shared_ptr<DisplayObject> rows_[2];
};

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

// Resizing is the user's hand on the window: however the frame is shown at each size (between
// bars, or exactly fitted), the X window stays the one that opened, and shows the screen fitted.
// A renderer that needs another kind of window has SDL make a new X window and drop the old, so a
// window manager unmaps the window the user is dragging and maps another.
TEST(WindowFit, AResizeKeepsTheSameXWindowWhateverWayTheFrameIsShown) {
  const XvfbRun run = underXvfb("WindowFit.AResizeKeepsTheSameXWindowWhateverWayTheFrameIsShown",
                                "-screen 0 1280x1024x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-fit");
  ASSERT_TRUE(scratch.ok());
  FittedScreen s(scratch.path(), false);
  ASSERT_TRUE(s.window);
  const unsigned long opened = testsupport::serverWindow(s.window->sdlWindow());
  ASSERT_NE(opened, 0u);
  struct Size {
    int w, h;
    Window::Showing showing;
  };
  using enum engine::Showing;
  // Bars, an exact fit, bars again, and another exact size.
  for (const Size& size : {Size{900, 600, Texture}, Size{500, 750, SharedSegments},
                           Size{700, 900, Texture}, Size{320, 480, SharedSegments}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    SDL_SetWindowSize(s.window->sdlWindow(), size.w, size.h);
    showsFitted(s, size.w, size.h);
    EXPECT_EQ(s.window->showing(), size.showing);
    EXPECT_EQ(testsupport::serverWindow(s.window->sdlWindow()), opened)
        << "the resize replaced the X window";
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

// A device's screen in a window of another size: white, a line of text, two rows of their own
// colours that count the touches beginning on them, and a black line one window pixel high.
class ResizedScreen {
 public:
  ResizedScreen(const std::string& device, const std::filesystem::path& dir) {
    testsupport::WindowedEngine opened;
    std::string why;
    if (!testsupport::openWindowed({device, dir / device, false, device == "tablet"}, &opened,
                                   &why)) {
      ADD_FAILURE() << why;
      return;
    }
    window = std::move(opened.window);
    engine = std::move(opened.engine);
    engine->native().setStatusBar(StatusBar::Hidden);
    Display& d = engine->display();
    const ContentMetrics& m = d.metrics();
    ground_ = d.newRect(nullptr, m.contentWidth, m.contentHeight, Color{1, 1, 1, 1});
    ground_->setAnchor(0, 0);
    auto text = d.newText(nullptr, "Sharp edges at any size: 0123456789",
                          TextStyle{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}});
    text->setAnchorX(0);
    text->setX(12);
    text->setY(60);
    text_ = text;
    const Color colours[2] = {{0.9, 0.3, 0.3, 1}, {0.3, 0.6, 0.9, 1}};
    for (int i = 0; i < 2; ++i) {
      rows_[i] = d.newRect(nullptr, m.contentWidth, 50, colours[i]);
      rows_[i]->setAnchor(0, 0);
      rows_[i]->setY(100 + 50 * i);
      rows_[i]->addTouchListener([this, i](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) ++touches[i];
        return true;
      });
    }
    lineWidth_ = m.contentWidth - 20;
    line_ = d.newRect(nullptr, lineWidth_, 1, Color{0, 0, 0, 1});
    line_->setAnchor(0, 0);
    line_->setX(10);
  }
  ~ResizedScreen() {
    line_.reset();
    for (auto& r : rows_) r.reset();
    text_.reset();
    ground_.reset();
    engine.reset();
    window.reset();
  }
  // Puts the line on window pixel row `row` of the frame (at the window's pixels per point
  // now), one pixel high, and returns those pixels per point.
  double lineOnRow(int row) {
    const Fit f = window->shownFit();
    const ContentMetrics fitted = atPixelSize(engine->display().metrics(), f.width, f.height);
    const double ppp = fitted.pixelsPerPointY;
    line_->setY((row - fitted.offsetY) / ppp);
    line_->setSize(lineWidth_, 1 / ppp);
    engine->runtime().noteChange();
    window->turn();
    return ppp;
  }
  // A press and release at window pixel (x, y): the mouse's left button, or a finger.
  void press(bool finger, int x, int y) {
    testsupport::queuePress(window->sdlWindow(), x, y, finger);
    window->turn();
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  int touches[2] = {0, 0};

 private:
  std::shared_ptr<DisplayObject> ground_, text_;
  std::shared_ptr<DisplayObject> rows_[2];
  RectPtr line_;
  double lineWidth_ = 0;
};

// The frame the window shows matches a headless paint of the same screen on the window's
// fitted pixels, and the server shows it pixel for pixel.
void paintedAtItsFit(ResizedScreen& s) {
  const Fit f = s.window->shownFit();
  ASSERT_NE(s.window->frame(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(s.window->frame()), f.width);
  EXPECT_EQ(cairo_image_surface_get_height(s.window->frame()), f.height);
  Painter headless(s.engine->display());
  headless.setPixelSize(f.width, f.height);
  cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_RGB24, f.width, f.height);
  cairo_t* cr = cairo_create(fresh);
  paintScreen(cr, headless, s.engine->native(), s.engine->runtime().now(), "");
  cairo_destroy(cr);
  EXPECT_EQ(differingPixels(s.window->frame(), fresh), 0) << "not the headless paint at its fit";
  serverShows(*s.window, fresh);
  cairo_surface_destroy(fresh);
}

TEST(WindowFit, AResizedWindowPaintsOnItsOwnPixelsAndTakesClicksWhereItPainted) {
  const XvfbRun run =
      underXvfb("WindowFit.AResizedWindowPaintsOnItsOwnPixelsAndTakesClicksWhereItPainted",
                "-screen 0 1400x2000x24");
  if (run == XvfbRun::NoXvfb) GTEST_SKIP() << "xvfb-run is not installed";
  if (run == XvfbRun::ChildRan) return;
  testsupport::ScratchFolder scratch("window-fit");
  ASSERT_TRUE(scratch.ok());
  struct Case {
    const char* device;
    int w, h;
  };
  // Twice the phone's size, and smaller than it with bars beside; the tablet larger than its
  // own size between bars; the tablet3 at half its size.
  const Case cases[] = {
      {"phone", 1280, 1920}, {"phone", 1000, 700}, {"tablet", 1200, 1100}, {"tablet3", 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " in " + std::to_string(c.w) + "x" + std::to_string(c.h));
    ResizedScreen s(c.device, scratch.path());
    ASSERT_TRUE(s.window);
    resizeTo(*s.window, c.w, c.h);
    const Fit f = s.window->shownFit();
    // A line one window pixel high stays one pixel, black on white: a frame painted at the
    // device's size and scaled would spread it over its neighbours in greys.
    const int row = static_cast<int>(f.height * 0.7);
    const double ppp = s.lineOnRow(row);
    cairo_surface_t* frame = s.window->frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(frame), f.width);
    ASSERT_EQ(cairo_image_surface_get_height(frame), f.height);
    const int x = f.width / 2;
    EXPECT_EQ(pixelAt(frame, x, row), kBlack);
    EXPECT_EQ(pixelAt(frame, x, row - 1), kWhite);
    EXPECT_EQ(pixelAt(frame, x, row + 1), kWhite);
    paintedAtItsFit(s);
    // Moved, the line and what it uncovers are painted in part, as a whole paint gives them.
    s.lineOnRow(row + 3);
    EXPECT_EQ(pixelAt(s.window->frame(), x, row + 3), kBlack);
    EXPECT_EQ(pixelAt(s.window->frame(), x, row), kWhite);
    paintedAtItsFit(s);

    // The last pixel row painted wholly in the first row's colour takes its clicks, the first
    // wholly in the second's the second's: in the window and its pixels as painted.
    const ContentMetrics fitted = atPixelSize(s.engine->display().metrics(), f.width, f.height);
    const auto rowY = [&](double points) {
      return static_cast<int>(fitted.offsetY + points * ppp);
    };
    const std::uint32_t colour0 = pixelAt(s.window->frame(), x, rowY(125)),
                        colour1 = pixelAt(s.window->frame(), x, rowY(175));
    ASSERT_NE(colour0, colour1);
    int last0 = -1, first1 = -1;
    for (int y = rowY(110); y < rowY(190); ++y) {
      const std::uint32_t p = pixelAt(s.window->frame(), x, y);
      if (p == colour0) last0 = y;
      if (p == colour1 && first1 < 0) first1 = y;
    }
    ASSERT_GE(last0, 0);
    ASSERT_GT(first1, last0);
    EXPECT_LE(first1 - last0, 2) << "the rows meet within a pixel";
    EXPECT_NEAR(first1, fitted.offsetY + 150 * ppp, 1.5) << "the second row begins 150 points down";
    for (bool finger : {false, true}) {
      SCOPED_TRACE(finger ? "finger" : "mouse");
      const int before0 = s.touches[0], before1 = s.touches[1];
      s.press(finger, f.x + x, f.y + last0);
      EXPECT_EQ(s.touches[0], before0 + 1);
      EXPECT_EQ(s.touches[1], before1);
      s.press(finger, f.x + x, f.y + first1);
      EXPECT_EQ(s.touches[0], before0 + 1);
      EXPECT_EQ(s.touches[1], before1 + 1);
    }

    // An alert drawn by the window is painted at its fit too, and its button takes its click.
    int answered = -1;
    s.engine->native().showAlert("Resized", "Painted on the window's pixels", {"OK", "Cancel"},
                                 [&](int i) { answered = i; });
    s.window->turn();
    paintedAtItsFit(s);
    const ContentMetrics& m = s.engine->display().metrics();
    const Transform square = squarePoints(m);
    const AlertLayout layout =
        layoutAlert(*s.engine->native().topAlert(), inSquarePoints(m, screenBounds(m)));
    ASSERT_EQ(layout.buttons.size(), 2u);
    const Bounds& cancel = layout.buttons[1];
    const double cx = square.mapX((cancel.xMin + cancel.xMax) / 2);
    const double cy = square.mapY((cancel.yMin + cancel.yMax) / 2);
    s.press(false, f.x + static_cast<int>(fitted.offsetX + cx * fitted.pixelsPerPointX),
            f.y + static_cast<int>(fitted.offsetY + cy * fitted.pixelsPerPointY));
    s.window->turn();
    EXPECT_EQ(answered, 1);
  }
}

}  // namespace
}  // namespace engine
