#pragma once
// The window tests' common start: a device's screen in an SDL window, and the engine built on
// it with the real clock and the project's resources. Frames go out unpaced (no vsync), so a
// test measures and compares them as they are painted.

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/window/Window.h"

namespace testsupport {

struct WindowedEngine {
  // Declared first, so that the engine built on it goes first.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
};

struct WindowedRequest {
  std::string device = "phone";
  std::filesystem::path caches;
  bool fullscreen = false;
  bool tabletLetterbox = false;  // the tablet's screen letterboxed into the device's (computeMetrics)
};

// The window and its engine, attached; false with the reason in `why` when no window opens.
bool openWindowed(const WindowedRequest& request, WindowedEngine* out, std::string* why);

// Queues a press and a release at (x, y) in the window's points, as SDL gives the mouse's place:
// of the mouse's left button, or of a finger (at its fraction of the window). The next turn of
// the window's loop takes them.
void queuePress(SDL_Window* window, double x, double y, bool finger = false);

}  // namespace testsupport
