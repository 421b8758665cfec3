#pragma once
// The window backend: the device's screen in an SDL2 window (fitted whole into the window, at
// most the desktop's size), the mouse as one finger, engine time following the real clock, and
// frames painted by the same Painter as headless, on the pixels they are shown on (at the
// window's fitted size, not scaled afterwards: on a Wayland compositor that scales its output, on
// the output's pixels under the window), repainted only when something changed. A resize keeps
// the window the user holds; only the way its frame is shown changes. The wheel
// (or a trackpad's scroll) scrolls what is under the pointer. A touch screen's fingers are the
// app's touches, one at a time (SDL's mouse events made of them are not heard twice), and the
// keys are delivered as engine/core/Keys.h says. Native
// alerts are modal dialogs, the status bar and the activity indicator are drawn over the app,
// and restoring the window after it was minimised delivers "applicationResume".
//
//   auto window = Window::open(metrics, "Brevio");       // an error text without a display
//   Engine engine(parts, (*window)->services());
//   (*window)->attach(engine);  ... start the app ...  return (*window)->run();

#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/window/Presenter.h"
#include "engine/window/ScreenShape.h"

namespace engine {

class Presenter;
class ShmPresenter;
class WindowNative;
class WindowViews;

class Window {
  struct Token {};

 public:
  // Opens the window, or says why it cannot (no display, no video driver). The window fills
  // the display when `fullscreen` or when the display is a phone's (fillsDisplay), and can be
  // resized otherwise; either way the screen is shown whole and centred in it.
  static std::variant<std::unique_ptr<Window>, std::string> open(const ContentMetrics& metrics,
                                                                 const std::string& title,
                                                                 bool fullscreen = false);
  // The first display's pixel size and density, or nullopt without a display.
  static std::optional<DisplayShape> display();
  Window(Token, const ContentMetrics& metrics);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // The services to build the engine with: alerts drawn here, sound through SDL2.
  [[nodiscard]] BackendServices services();
  // Takes the engine built with services(); time starts now.
  void attach(Engine& engine);

  // Runs until the app asks to quit or the window is closed; returns the exit status.
  int run();
  // Keeps the window running until `d` of engine time has passed (the script's wait).
  void runFor(Ms d);
  // One turn of the loop: events, time, a repaint when needed. Does not sleep.
  void turn();
  // Sleeps until the next frame is due.
  void waitFrame();
  // Sleeps until the next frame when something moves; else until an event comes in or the
  // next timer (or I/O work, or the status bar's minute) falls due.
  void waitForWork();
  // How long the loop may sleep now in milliseconds (0: run the next frame on time).
  [[nodiscard]] int idleWait() const;
  // The longest sleep: a safety net against a wake-up the loop was not told of.
  static constexpr long long kLongestIdleMs = 1000;
  [[nodiscard]] bool closed() const { return closed_; }

  // How far content moves for one notch of the wheel, in points.
  static constexpr double kPointsPerWheelNotch = 40;
  // How much a press of + zooms a map in (and - out).
  static constexpr double kKeyZoom = 1.5;

  // Where the screen's frame sits in the window, in the window's pixels: whole, centred. (A
  // high-density window on a scaling compositor has more pixels than the points SDL sizes it
  // and places the pointer in; elsewhere the two are the same.)
  [[nodiscard]] Fit shownFit() const;
  // How many of the window's pixels make one of its points, across and down.
  [[nodiscard]] double pixelsPerWindowPointX() const;
  [[nodiscard]] double pixelsPerWindowPointY() const;
  // A place in the window's points (as SDL gives the pointer's) to content points.
  [[nodiscard]] double toContentX(double windowX) const;
  [[nodiscard]] double toContentY(double windowY) const;
  // How many frames were painted (a still screen paints none).
  [[nodiscard]] std::uint64_t paintCount() const { return paints_; }
  // Pixels frames took by copying them along from the frame before (a slide or a scroll by
  // whole pixels) instead of painting them, so far.
  [[nodiscard]] std::uint64_t movedPixels() const { return moved_; }
  // The frame as last painted, or null before the first paint: the window's own pixels inside
  // the bars, of shownFit()'s size.
  [[nodiscard]] cairo_surface_t* frame() const { return frame_; }
  // The rectangles of window pixels the last frame sent to the display.
  [[nodiscard]] const std::vector<SDL_Rect>& lastShown() const { return shown_; }
  // What the last frame copied along from the frame before: the rectangles where the pixels
  // went, and the step; no rectangles when nothing was.
  struct Moved {
    std::vector<SDL_Rect> rects;
    int dx = 0, dy = 0;
  };
  [[nodiscard]] const Moved& lastMoved() const { return lastMoved_; }
  // Sends `rects` of the frame as it is to the display again, and has the display copy `moved`
  // along again where it copies (through shared segments), painting nothing: what showing a
  // frame costs beyond painting it.
  void showAgain(const std::vector<SDL_Rect>& rects, const Moved& moved);
  // Waits until the display has taken every frame sent (frames are otherwise shown without
  // waiting for the display's copy).
  void finishShowing();
  // How the frames reach the display (Presenter.h).
  using Showing = engine::Showing;
  [[nodiscard]] Showing showing() const;
  // SDL's window, for reading back what the display shows.
  [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
  // The shared-segment presenter when frames go that way, else null.
  [[nodiscard]] const ShmPresenter* sharedSegments() const;
  // How the window draws the native views and what a click on them chose.
  [[nodiscard]] const WindowViews& nativeViews() const { return *views_; }

 private:
  bool create(const std::string& title, bool fullscreen, std::string* why);
  // A frame of the size the screen fits into the window now (painted at that size), and a
  // presenter for it when the one there cannot show it.
  void refit();
  // Tweens move places by whole pixels of the frame as painted, so that slides are copied along.
  void followPixelGrid();
  void handle(const SDL_Event& e);
  void mouse(TouchPhase phase, double x, double y);
  void wheel(const SDL_MouseWheelEvent& e);
  void key(const SDL_KeyboardEvent& e);
  void finger(const SDL_TouchFingerEvent& e);
  void paint();
  // Paints the screen into memory of the frame's size laid out as 32-bit xRGB rows.
  // Paints `area` of the frame in `pixels`, box by box of `boxes`, which hold it (the rest keeps
  // the frame painted before).
  void paintInto(void* pixels, int pitch, const cairo_region_t* area,
                 const std::vector<cairo_rectangle_int_t>& boxes, const std::string& clock);
  [[nodiscard]] bool needsPaint() const;
  [[nodiscard]] Bounds screen() const;
  [[nodiscard]] Ms realNow() const;

  ContentMetrics metrics_;
  Engine* engine_ = nullptr;
  WindowNative* native_ = nullptr;
  std::unique_ptr<Painter> painter_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  int presentedWidth_ = 0, presentedHeight_ = 0;  // the window's pixels presenter_ was made for
  Fit fit_;                           // where the frame sits in that window, and its size in pixels
  cairo_surface_t* frame_ = nullptr;  // wraps the memory painted last
  void* framePixels_ = nullptr;
  int framePitch_ = 0;
  ScreenChanges changes_;  // what the next frame must repaint
  Uint64 started_ = 0;
  double framePeriodMs_ = 1000.0 / 60;
  Uint64 lastTurn_ = 0;
  bool closed_ = false;
  bool minimised_ = false;
  // The window manager may hide and show a new window while mapping it; only a window that was
  // on screen and then left it comes back from the background.
  bool shownOnce_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;  // the one finger heard while fingerDown_
  bool touchInApp_ = false;  // the finger went down on the app, not on a dialog
  bool forcePaint_ = true;
  int alertPressed_ = -1;
  std::uint64_t paintedChanges_ = ~0ull;
  std::uint64_t paintedAlerts_ = ~0ull;
  long long lastClockMinute_ = -1;
  std::uint64_t paints_ = 0;
  std::uint64_t moved_ = 0;
  std::vector<SDL_Rect> shown_;
  Moved lastMoved_;
  static constexpr std::uint64_t kMouseFinger = 1;
  // Native views stand over the app and take the clicks that land on them.
  std::unique_ptr<WindowViews> views_;
  NativeViewId touchedView_ = 0;  // the view the finger went down on, or 0
  void touchView(TouchPhase phase, double x, double y);
};

}  // namespace engine
