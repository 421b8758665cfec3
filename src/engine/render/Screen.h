#pragma once
// The whole screen as a person sees it: the display tree, then the native layer over it (the
// status bar, the activity indicator and the topmost alert). The window shows this; headless
// screenshots write the same picture.

#include <cairo.h>

#include <filesystem>
#include <string>

#include "engine/native/Native.h"
#include "engine/render/NativeOverlay.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Time.h"

namespace engine {

// The screen's rectangle in content points, letterbox bars included.
[[nodiscard]] Bounds screenBounds(const ContentMetrics& m);

// Paints onto a surface of the device's pixel size. `clock` is the status bar's time;
// `pressedButton` the alert button held down, or -1. Native views stand over the display tree,
// under the status bar and alerts; `drawView` draws them (the headless stand-ins when empty).
void paintScreen(cairo_t* cr, Painter& painter, const Native& native, Ms now,
                 const std::string& clock, int pressedButton = -1,
                 const NativeViewDrawer& drawView = {});

// Headless screenshots show a fixed time in the status bar, so that they repeat exactly.
inline constexpr const char* kHeadlessClock = "9:41";

// Paints the screen and writes it as PNG; false when the file cannot be written.
bool writeScreenPng(Painter& painter, const Native& native, Ms now,
                    const std::filesystem::path& file);

}  // namespace engine
