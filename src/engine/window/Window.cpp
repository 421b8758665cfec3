#include "engine/window/Window.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/core/Keys.h"
#include "engine/render/NativeOverlay.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Console.h"
#include "engine/window/AreaBoxes.h"
#include "engine/window/DisplayLoss.h"
#include "engine/window/PixelShift.h"
#include "engine/window/SdlAudio.h"
#include "engine/window/Presenter.h"
#include "engine/window/ScreenShape.h"
#include "engine/window/WindowNative.h"
#include "engine/window/WindowViews.h"

namespace engine {

namespace {

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

// The desktop's clock for the status bar, as hours and minutes.
std::string clockText(long long* minute) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M", &local);
  if (minute) *minute = static_cast<long long>(t / 60);
  return buf;
}

}  // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::open(const ContentMetrics& metrics,
                                                                const std::string& title,
                                                                bool fullscreen) {
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
    return std::string("no display to open a window on (DISPLAY is not set)");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return std::string("cannot open a window: ") + SDL_GetError();
  }
  endWhenTheXServerGoes();
  auto w = std::make_unique<Window>(Token{}, metrics);
  std::string why;
  if (!w->create(title, fullscreen, &why)) return why;
  return w;
}

namespace {

DisplayShape displayShapeOf(int index) {
  DisplayShape d;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(index, &mode) == 0) {
    d.pixelWidth = mode.w;
    d.pixelHeight = mode.h;
  }
  float hdpi = 0;
  if (SDL_GetDisplayDPI(index, nullptr, &hdpi, nullptr) == 0 && std::isfinite(hdpi) && hdpi > 0) {
    d.dpi = hdpi;
  } else if (const char* driver = SDL_GetCurrentVideoDriver();
             driver && std::string(driver) == "x11" && index == 0) {
    // Without RandR's outputs SDL knows no density; the X screen's own millimetres tell it.
    if (::Display* x = XOpenDisplay(nullptr)) {
      const int mm = DisplayWidthMM(x, DefaultScreen(x));
      if (mm > 0) d.dpi = DisplayWidth(x, DefaultScreen(x)) * 25.4 / mm;
      XCloseDisplay(x);
    }
  }
  return d;
}

}  // namespace

std::optional<DisplayShape> Window::display() {
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) {
    return std::nullopt;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
  const DisplayShape d = displayShapeOf(0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (d.pixelWidth <= 0 || d.pixelHeight <= 0) return std::nullopt;
  return d;
}

Window::Window(Token, const ContentMetrics& metrics)
    : metrics_(metrics), views_(std::make_unique<WindowViews>()) {}

Window::~Window() {
  if (frame_) cairo_surface_destroy(frame_);
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::create(const std::string& title, bool fullscreen, std::string* why) {
  const int pw = metrics_.pixelWidth, ph = metrics_.pixelHeight;
  // A screen larger than the desktop is shown whole in a smaller window (and painted at its size).
  int ww = pw, wh = ph;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const Fit fit = fitInto(pw, ph, usable.w, usable.h, 1.0);
    ww = fit.width;
    wh = fit.height;
  }
  // On a phone's screen the app is the screen; on a desktop the user may give it any size.
  const bool fills = fillsDisplay(displayShapeOf(0), fullscreen);
  SDL_Rect bounds{};
  int at = SDL_WINDOWPOS_CENTERED;
  if (fills && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
    // The display's size from the start: a session without a window manager does not make a
    // window full-screen of itself.
    ww = bounds.w;
    wh = bounds.h;
    at = 0;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | (fills ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "wayland") {
    // A compositor that scales its output (a phone's, at twice) gives a window that asks for it
    // as many pixels as the output has under it; the frame is painted on them, not stretched by
    // the compositor. Only an OpenGL renderer's output has them (SDL's window surface has the
    // window's points), and only a window made for OpenGL takes one without being made anew.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL;
  }
  window_ = SDL_CreateWindow(title.c_str(), at, at, ww, wh, flags);
  if (!window_) {
    *why = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_GetWindowSizeInPixels(window_, &presentedWidth_, &presentedHeight_);
  fit_ = fitInto(pw, ph, presentedWidth_, presentedHeight_);
  presenter_ = Presenter::open(window_, fit_.width, fit_.height, why);
  if (!presenter_) return false;
  framePeriodMs_ = presenter_->framePeriodMs();
  return true;
}

void Window::refit() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0 || (w == presentedWidth_ && h == presentedHeight_)) return;
  presentedWidth_ = w;
  presentedHeight_ = h;
  forcePaint_ = true;
  const Fit fit = fitInto(metrics_.pixelWidth, metrics_.pixelHeight, w, h);
  const bool sameFrame = fit.width == fit_.width && fit.height == fit_.height;
  fit_ = fit;
  // The texture presenter centres a frame of its size in whatever size the window has; the
  // others show only a frame of the window's own size.
  if (sameFrame && presenter_->showing() == Showing::Texture) return;
  // The frame is painted anew on the pixels it is shown on, not scaled to them.
  if (painter_ && !sameFrame) {
    painter_->setPixelSize(fit.width, fit.height);
    followPixelGrid();
  }
  // The new presenter's memory may come at the old address: the frame is wrapped anew.
  if (frame_) cairo_surface_destroy(frame_);
  frame_ = nullptr;
  framePixels_ = nullptr;
  std::string why;
  presenter_.reset();
  presenter_ = Presenter::open(window_, fit.width, fit.height, &why);
  if (!presenter_) {
    consoleLine("ERROR: the window cannot show its frame at its new size: " + why);
    closed_ = true;
    if (engine_) engine_->runtime().requestQuit(1);
    return;
  }
  framePeriodMs_ = presenter_->framePeriodMs();
}

BackendServices Window::services() {
  BackendServices s;
  s.makeNative = [this](Runtime& rt) -> std::unique_ptr<Native> {
    auto n = std::make_unique<WindowNative>(rt);
    native_ = n.get();
    return n;
  };
  s.makeAudio = [](Files& files, Native& native) -> std::unique_ptr<Audio> {
    return std::make_unique<SdlAudio>(files, native);
  };
  return s;
}

void Window::attach(Engine& engine) {
  engine_ = &engine;
  painter_ = std::make_unique<Painter>(engine.display());
  painter_->setPixelSize(fit_.width, fit_.height);
  followPixelGrid();
  started_ = SDL_GetTicks64() - static_cast<Uint64>(engine.runtime().now().count());
  lastTurn_ = SDL_GetTicks64();
  forcePaint_ = true;
}

void Window::followPixelGrid() {
  const ContentMetrics& m = painter_->metrics();
  engine_->tweens().setPixelGrid(m.pixelsPerPointX, m.pixelsPerPointY);
}

Ms Window::realNow() const { return Ms{static_cast<long long>(SDL_GetTicks64() - started_)}; }

Bounds Window::screen() const {
  return {metrics_.screenOriginX(), metrics_.screenOriginY(),
          metrics_.screenOriginX() + metrics_.actualContentWidth(),
          metrics_.screenOriginY() + metrics_.actualContentHeight()};
}

Fit Window::shownFit() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return fitInto(metrics_.pixelWidth, metrics_.pixelHeight, w, h);
}

double Window::pixelsPerWindowPointX() const {
  int points = 0, pixels = 0, h = 0;
  SDL_GetWindowSize(window_, &points, &h);
  SDL_GetWindowSizeInPixels(window_, &pixels, &h);
  return points > 0 && pixels > 0 ? pixels / static_cast<double>(points) : 1.0;
}

double Window::pixelsPerWindowPointY() const {
  int points = 0, pixels = 0, w = 0;
  SDL_GetWindowSize(window_, &w, &points);
  SDL_GetWindowSizeInPixels(window_, &w, &pixels);
  return points > 0 && pixels > 0 ? pixels / static_cast<double>(points) : 1.0;
}

// Input comes back through the fit the frame is shown with, letterbox and all: SDL gives its
// place in the window's points, the fit is in the window's pixels.
double Window::toContentX(double windowX) const {
  const Fit f = shownFit();
  const double wx = windowX * pixelsPerWindowPointX();
  const double px = f.width > 0 ? (wx - f.x) * metrics_.pixelWidth / static_cast<double>(f.width) : wx;
  return (px - metrics_.offsetX) / metrics_.pixelsPerPointX;
}

double Window::toContentY(double windowY) const {
  const Fit f = shownFit();
  const double wy = windowY * pixelsPerWindowPointY();
  const double py = f.height > 0 ? (wy - f.y) * metrics_.pixelHeight / static_cast<double>(f.height) : wy;
  return (py - metrics_.offsetY) / metrics_.pixelsPerPointY;
}

int Window::run() {
  while (!closed_ && !engine_->runtime().quitRequested()) {
    turn();
    waitForWork();
  }
  return engine_->runtime().quitStatus();
}

int Window::idleWait() const {
  if (needsPaint()) return 0;
  const std::optional<Ms> quiet = engine_->runtime().quietUntil();
  if (!quiet) return 0;
  long long ms = quiet->count() == Ms::max().count()
                     ? kLongestIdleMs
                     : std::max<long long>(0, (*quiet - realNow()).count());
  if (engine_->native().statusBar() != StatusBar::Hidden) {
    // The status bar's clock turns over at the next minute of the desktop's time.
    const std::time_t t = std::time(nullptr);
    ms = std::min<long long>(ms, (60 - t % 60) * 1000LL);
  }
  return static_cast<int>(std::min<long long>(ms, kLongestIdleMs));
}

void Window::waitForWork() {
  const int idle = idleWait();
  if (idle <= 0) {
    waitFrame();
    return;
  }
  // Nothing moves and nothing is due before `idle`: the process sleeps in the display's own
  // wait, and any event (input, exposure, the display going away) wakes it at once.
  SDL_WaitEventTimeout(nullptr, idle);
}

void Window::runFor(Ms d) {
  Runtime& rt = engine_->runtime();
  const Ms target = rt.now() + d;
  while (!closed_ && !rt.quitRequested() && rt.now() < target) {
    waitFrame();
    turn();
  }
}

void Window::waitFrame() {
  const Uint64 due = lastTurn_ + static_cast<Uint64>(std::lround(framePeriodMs_));
  const Uint64 now = SDL_GetTicks64();
  if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
}

void Window::turn() {
  lastTurn_ = SDL_GetTicks64();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  if (presenter_ && presenter_->lostShown()) forcePaint_ = true;
  Runtime& rt = engine_->runtime();
  rt.advanceTo(std::max(realNow(), rt.now()));
  refit();
  if (!minimised_ && !closed_ && needsPaint()) paint();
}

void Window::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      if (displayConnectionLost(window_)) {
        // The compositor is gone: nothing more can be shown, and the user did not ask to end.
        (void)::write(2, kDisplayWentAway, sizeof kDisplayWentAway - 1);
        engine_->runtime().requestQuit(1, "the display went away");
      } else {
        engine_->runtime().requestQuit(0);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (shownOnce_) minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          shownOnce_ = true;
          if (minimised_) {
            minimised_ = false;
            engine_->runtime().dispatchSystemEvent("applicationResume");
          }
          forcePaint_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          forcePaint_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key(e.key);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL makes mouse events of touches as well: the finger events already brought them.
      if (e.button.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        mouseDown_ = true;
        SDL_CaptureMouse(SDL_TRUE);
        mouse(TouchPhase::Began, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (mouseDown_) mouse(TouchPhase::Moved, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        mouse(TouchPhase::Ended, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEWHEEL:
      wheel(e.wheel);
      break;
    case SDL_TEXTINPUT:
      // + and - zoom the map under the pointer (or the one shown), as the wheel does.
      if (engine_->native().topAlert() == nullptr && (e.text.text[0] == '+' || e.text.text[0] == '-') &&
          e.text.text[1] == 0) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        engine_->native().zoomMap(toContentX(mx), toContentY(my),
                                  e.text.text[0] == '+' ? kKeyZoom : 1 / kKeyZoom);
      }
      break;
    default:
      break;
  }
}

namespace {

// The key names of engine/core/Keys.h for SDL's keys, or "" for a key that has none.
std::string keyName(const SDL_Keysym& k) {
  const bool ctrl = (k.mod & KMOD_CTRL) != 0, shift = (k.mod & KMOD_SHIFT) != 0;
  if (ctrl) {
    if (k.sym == SDLK_r) return "Ctrl+R";
    if (k.sym >= SDLK_1 && k.sym <= SDLK_4) return "Ctrl+" + std::string(1, static_cast<char>(k.sym));
    return "";
  }
  switch (k.sym) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape";  // a phone's back key
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_SPACE: return "Space";
    case SDLK_TAB: return shift ? "Shift+Tab" : "Tab";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_F5: return "F5";
    default: return "";
  }
}

bool repeats(const std::string& name) {
  return name == "Up" || name == "Down" || name == "PageUp" || name == "PageDown";
}

}  // namespace

void Window::key(const SDL_KeyboardEvent& e) {
  const std::string name = keyName(e.keysym);
  // A held key repeats only where repeating means something: scrolling on.
  if (name.empty() || (e.repeat && !repeats(name))) return;
  int wx = 0, wy = 0;
  SDL_GetMouseState(&wx, &wy);
  deliverKey(*engine_, name, toContentX(wx), toContentY(wy));
  forcePaint_ = true;
}

void Window::finger(const SDL_TouchFingerEvent& e) {
  // One finger at a time, as on the phone: others that touch meanwhile are not heard, and a
  // finger is not heard while the mouse is down.
  const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
  if (phase == TouchPhase::Began) {
    if (fingerDown_ || mouseDown_) return;
    fingerDown_ = true;
    finger_ = e.fingerId;
  } else if (!fingerDown_ || e.fingerId != finger_) {
    return;
  }
  if (phase == TouchPhase::Ended) fingerDown_ = false;
  // SDL gives a finger's place as a fraction of the window: here in the window's points, as the
  // mouse's place comes.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  mouse(phase, e.x * w, e.y * h);
}

void Window::wheel(const SDL_MouseWheelEvent& e) {
  // An open alert is modal: nothing beneath it scrolls. The wheel's sign is kept as the desktop
  // gives it, so "natural" scrolling stays the user's choice.
  if (engine_->native().topAlert() != nullptr || e.preciseY == 0) return;
  engine_->runtime().noteChange();
  engine_->input().wheel(toContentX(e.mouseX), toContentY(e.mouseY),
                         e.preciseY * kPointsPerWheelNotch);
}

void Window::mouse(TouchPhase phase, double wx, double wy) {
  const double x = toContentX(wx), y = toContentY(wy);
  Native& native = engine_->native();
  engine_->runtime().noteChange();
  if (phase == TouchPhase::Began) touchInApp_ = native.topAlert() == nullptr;
  if (phase == TouchPhase::Began) {
    // A web view takes its clicks here; a map takes its finger through the engine's input.
    const NativeView* view = touchInApp_ ? native.viewAt(x, y) : nullptr;
    touchedView_ = view && view->kind == NativeViewKind::Web ? view->id : 0;
  }
  if (touchInApp_ && touchedView_ != 0) {
    touchView(phase, x, y);
    return;
  }
  if (!touchInApp_) {
    // An open alert takes the finger: its buttons answer on release over the one pressed.
    const Alert* top = native.topAlert();
    if (!top) return;
    // The alert's layout as painted, on the window's pixels.
    const Transform square = squarePoints(painter_->metrics());
    const int at = alertButtonAt(layoutAlert(*top, inSquarePoints(painter_->metrics(), screen())),
                                 square.unmapX(x), square.unmapY(y));
    if (phase == TouchPhase::Began) alertPressed_ = at;
    if (phase == TouchPhase::Ended) {
      const int pressed = alertPressed_;
      alertPressed_ = -1;
      if (pressed >= 0 && at == pressed) native.answerIndex(pressed);
    }
    forcePaint_ = true;
    return;
  }
  engine_->input().touch(phase, x, y, kMouseFinger);
}

void Window::touchView(TouchPhase phase, double x, double y) {
  if (phase != TouchPhase::Ended) return;
  const NativeViewId id = touchedView_;
  touchedView_ = 0;
  // A click is a release over the view it began on.
  const NativeView* view = engine_->native().view(id);
  if (!view || engine_->native().viewAt(x, y) != view) return;
  const WindowViews::Click click = views_->click(*view, x, y);
  if (click.openUrl && native_) native_->openInBrowser(*click.openUrl);
}

bool Window::needsPaint() const {
  if (forcePaint_ || !engine_) return true;
  const Native& n = engine_->native();
  if (n.activityIndicator()) return true;  // the spinner turns
  if (engine_->runtime().changeCount() != paintedChanges_) return true;
  if (native_ && native_->alertGeneration() != paintedAlerts_) return true;
  if (n.statusBar() != StatusBar::Hidden) {
    long long minute = 0;
    (void)clockText(&minute);
    if (minute != lastClockMinute_) return true;
  }
  return false;
}

namespace {

// The boxes an area is painted in. Each box painted costs a walk of the display tree and a
// clipped paint of every object in it, and a slide changes slivers along every moved edge and
// glyphs along every moved line: gathered into a few boxes where a walk costs more than the
// pixels between them, the pixels around them come out as they were. On the tablet3 slide a
// frame took about as long with one box as with a few; many small ones cost more.
constexpr long kWalkPixels = 200 * 200;
constexpr int kMostPaintBoxes = 8;

std::vector<cairo_rectangle_int_t> paintBoxes(const cairo_region_t* area) {
  return costedBoxes(area, kWalkPixels, kMostPaintBoxes);
}

// The part of the changed pixels `changed` that is copied along a shift instead of painted: the
// boxes the whole change would be painted in, where the shift holds, so that a slide copies a
// few rectangles rather than its moved glyphs one by one. Null when there is none.
cairo_region_t* movedPart(const cairo_region_t* changed, const FrameSurvey::Shift& shift) {
  if (!shift.area) return nullptr;
  const std::vector<cairo_rectangle_int_t> boxes = paintBoxes(changed);
  cairo_region_t* moved =
      cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
  cairo_region_intersect(moved, shift.area);
  if (cairo_region_is_empty(moved)) {
    cairo_region_destroy(moved);
    return nullptr;
  }
  return moved;
}

}  // namespace

void Window::paint() {
  if (forcePaint_) changes_.wholeNext();
  forcePaint_ = false;
  paintedChanges_ = engine_->runtime().changeCount();
  if (native_) paintedAlerts_ = native_->alertGeneration();
  ++paints_;
  const std::string clock = clockText(&lastClockMinute_);
  const Presenter::Memory memory = presenter_->begin();
  if (memory.pixels == nullptr) return;
  // New memory holds nothing painted yet.
  if (memory.pixels != framePixels_ || memory.pitch != framePitch_) changes_.wholeNext();
  cairo_region_t* changed = changes_.next(*painter_, engine_->native(), clock);
  // Where the frame is the last one moved, its pixels are copied along first and the rest
  // painted.
  const FrameSurvey::Shift& shift = changes_.shift();
  cairo_region_t* moved = movedPart(changed, shift);
  cairo_region_t* rest = cairo_region_copy(changed);
  if (moved) {
    cairo_region_subtract(rest, moved);
    const ContentMetrics& m = painter_->metrics();
    shiftPixels(static_cast<unsigned char*>(memory.pixels), memory.pitch, m.pixelWidth,
                m.pixelHeight, moved, shift.dx, shift.dy);
  }
  const std::vector<cairo_rectangle_int_t> boxes = paintBoxes(rest);
  cairo_region_destroy(rest);
  cairo_region_t* painted =
      cairo_region_create_rectangles(boxes.data(), static_cast<int>(boxes.size()));
  paintInto(memory.pixels, memory.pitch, painted, boxes, clock);
  shown_ = presenter_->end(changed, painted, {moved, shift.dx, shift.dy});
  lastMoved_ = {};
  if (moved) {
    lastMoved_ = {{}, shift.dx, shift.dy};
    for (int i = 0; i < cairo_region_num_rectangles(moved); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(moved, i, &r);
      lastMoved_.rects.push_back({r.x, r.y, r.width, r.height});
      moved_ += static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height);
    }
  }
  if (moved) cairo_region_destroy(moved);
  cairo_region_destroy(painted);
  cairo_region_destroy(changed);
}

void Window::showAgain(const std::vector<SDL_Rect>& rects, const Moved& moved) {
  std::vector<cairo_rectangle_int_t> parts;
  for (const SDL_Rect& r : moved.rects) parts.push_back({r.x, r.y, r.w, r.h});
  cairo_region_t* area =
      parts.empty() ? nullptr
                    : cairo_region_create_rectangles(parts.data(), static_cast<int>(parts.size()));
  presenter_->showAgain(rects, {area, moved.dx, moved.dy});
  if (area) cairo_region_destroy(area);
}

void Window::finishShowing() { presenter_->finish(); }

Window::Showing Window::showing() const { return presenter_->showing(); }

const ShmPresenter* Window::sharedSegments() const { return presenter_->segments(); }

void Window::paintInto(void* pixels, int pitch, const cairo_region_t* area,
                       const std::vector<cairo_rectangle_int_t>& boxes, const std::string& clock) {
  // The wrapper is remade only when the memory moves; the pixels are never copied.
  if (!frame_ || framePixels_ != pixels || framePitch_ != pitch) {
    if (frame_) cairo_surface_destroy(frame_);
    const ContentMetrics& m = painter_->metrics();
    frame_ =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24,
                                            m.pixelWidth, m.pixelHeight, pitch);
    framePixels_ = pixels;
    framePitch_ = pitch;
  }
  cairo_surface_mark_dirty(frame_);
  cairo_t* cr = cairo_create(frame_);
  paintScreen(
      cr, *painter_, engine_->native(), engine_->runtime().now(), clock, alertPressed_,
      [this](cairo_t* c, const NativeView& v) { views_->draw(c, v); }, area, &boxes);
  cairo_destroy(cr);
  cairo_surface_flush(frame_);
}

}  // namespace engine
