#include "engine/window/WindowedEngine.h"

#include <SDL.h>

#include <variant>

namespace testsupport {

bool openWindowed(const WindowedRequest& request, WindowedEngine* out, std::string* why) {
  const auto profile = *engine::deviceProfile(request.device);
  engine::EngineParts parts;
  parts.device = profile;
  parts.metrics = engine::computeMetrics(profile.pixelWidth, profile.pixelHeight,
                                         profile.landscape, request.tabletLetterbox);
  parts.cachesDir = request.caches;
  parts.resourceDir = BREVIO_RESOURCE_DIR;
  parts.clock = engine::ClockKind::Real;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  auto opened = engine::Window::open(parts.metrics, "Brevio test", request.fullscreen);
  if (auto* reason = std::get_if<std::string>(&opened)) {
    *why = *reason;
    return false;
  }
  out->window = std::move(std::get<std::unique_ptr<engine::Window>>(opened));
  out->engine = std::make_unique<engine::Engine>(parts, out->window->services());
  out->window->attach(*out->engine);
  return true;
}

void queuePress(SDL_Window* window, double x, double y, bool finger) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  for (bool down : {true, false}) {
    SDL_Event e{};
    if (finger) {
      e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 7;
      e.tfinger.x = static_cast<float>(x / w);
      e.tfinger.y = static_cast<float>(y / h);
    } else {
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&e);
  }
}

}  // namespace testsupport
