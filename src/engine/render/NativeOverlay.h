#pragma once
// What the window draws over the app's screen for the native services: the status bar, the
// activity indicator and alerts as modal dialogs. Everything is in content points; the caller
// sets the transform from points to pixels.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/display/Bounds.h"
#include "engine/display/Transform.h"
#include "engine/native/Native.h"

namespace engine {

struct AlertLayout {
  Bounds box;
  Bounds title, message;
  std::vector<Bounds> buttons;
};

// Alerts are drawn in square points, as wide as they are high, whatever the content area's
// stretch (the iPad3 stretches its 480 x 320 points to 4:3, more in height than in width): the
// transform from those points to content points, a scale on each axis.
[[nodiscard]] Transform squarePoints(const ContentMetrics& m);
// The screen `contentScreen` (content points) in square points.
[[nodiscard]] Bounds inSquarePoints(const ContentMetrics& m, const Bounds& contentScreen);

// Where the parts of `alert` go on a screen of `screen` (square points).
[[nodiscard]] AlertLayout layoutAlert(const Alert& alert, const Bounds& screen);
// The index of the button under (x, y), or -1.
[[nodiscard]] int alertButtonAt(const AlertLayout& layout, double x, double y);
// Dims the screen and draws the dialog; `pressed` is the button held down, or -1.
void drawAlert(cairo_t* cr, const Alert& alert, const AlertLayout& layout, const Bounds& screen,
               int pressed);

// The status bar's height in points.
inline constexpr double kStatusBarHeight = 20;
// The status bar across the top 20 points of the screen; nothing when hidden.
void drawStatusBar(cairo_t* cr, StatusBar mode, const Bounds& screen, const std::string& clock);
// A spinner in the middle of the screen, turned by `ms` of engine time.
void drawActivityIndicator(cairo_t* cr, const Bounds& screen, long long ms);
// The spinner's box (content points).
[[nodiscard]] Bounds activityIndicatorBox(const Bounds& screen);

// Draws one native view's content inside its bounds (the caller clips and applies its alpha).
using NativeViewDrawer = std::function<void(cairo_t*, const NativeView&)>;
// What headless screenshots show for a native view: a web view as a white page with its
// address; a map as the map view draws itself everywhere (drawMap over the installed data set).
void drawNativeViewStandIn(cairo_t* cr, const NativeView& view);
// Every native view, oldest first, each clipped to its bounds and drawn at its alpha by `draw`
// (the stand-ins when it is empty).
void drawNativeViews(cairo_t* cr, const Native& native, const NativeViewDrawer& draw = {});

}  // namespace engine
