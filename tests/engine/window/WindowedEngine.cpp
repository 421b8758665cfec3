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

}  // namespace testsupport
