#pragma once
// The whole screen as a person sees it: the display tree, then the native layer over it (the
// status bar, the activity indicator and the topmost alert). The window shows this; headless
// screenshots write the same picture.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/native/Native.h"
#include "engine/render/NativeOverlay.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Time.h"

namespace engine {

// The screen's rectangle in content points, letterbox bars included.
[[nodiscard]] Bounds screenBounds(const ContentMetrics& m);

// Paints onto a surface of the painter's pixel size (Painter::metrics: the device's own, or the
// window's when it shows the screen at another size). `clock` is the status bar's time;
// `pressedButton` the alert button held down, or -1. Native views stand over the display tree,
// under the status bar and alerts; `drawView` draws them (the headless stand-ins when empty).
// With `area`, only those pixels are painted and the rest of the surface is kept; the tree is
// painted in `boxes` when given (they hold `area`), else in the area's own rectangles.
void paintScreen(cairo_t* cr, Painter& painter, const Native& native, Ms now,
                 const std::string& clock, int pressedButton = -1,
                 const NativeViewDrawer& drawView = {}, const cairo_region_t* area = nullptr,
                 const std::vector<cairo_rectangle_int_t>* boxes = nullptr);

// Which pixels of the screen the next frame must paint, given the one painted before: what
// changed in the display tree, and the native layer's parts, which are repainted whenever they
// show (the spinner turns, a web page draws itself) but for the status bar, repainted when it
// comes, goes or changes (its style, the clock's text `clock`).
class ScreenChanges {
 public:
  ScreenChanges() = default;
  ScreenChanges(const ScreenChanges&) = delete;
  ScreenChanges& operator=(const ScreenChanges&) = delete;
  ~ScreenChanges();
  // The area to paint now; the caller destroys it. The whole screen the first time and after
  // wholeNext().
  [[nodiscard]] cairo_region_t* next(Painter& painter, const Native& native,
                                     const std::string& clock);
  // Where the frame next() gave is the one before moved by whole pixels, the native layer's
  // parts left out (FrameSurvey::shiftedSince): pixels of it copied along from the frame before
  // (shiftPixels) need no painting. Null area when none; it stays the object's until the next
  // call.
  [[nodiscard]] const FrameSurvey::Shift& shift() const { return shift_; }
  // The next frame repaints everything (the surface was lost or shown anew).
  void wholeNext() { whole_ = true; }

 private:
  void clearShift();
  FrameSurvey::Shift shift_;
  std::vector<cairo_rectangle_int_t> nativeBefore_;
  StatusBar statusBefore_ = StatusBar::Hidden;
  std::string clockBefore_;
  bool whole_ = true;
};

// Headless screenshots show a fixed time in the status bar, so that they repeat exactly.
inline constexpr const char* kHeadlessClock = "9:41";

// Paints the screen and writes it as PNG; false when the file cannot be written (`why` says why).
bool writeScreenPng(Painter& painter, const Native& native, Ms now,
                    const std::filesystem::path& file, std::string* why = nullptr);

}  // namespace engine
