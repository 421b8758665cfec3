#include "engine/window/DisplayLoss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <wayland-client-core.h>

#include <string>

namespace engine {

namespace {

int xServerWentAway(::Display*) {
  (void)::write(2, kDisplayWentAway, sizeof kDisplayWentAway - 1);
  ::_exit(1);
}

}  // namespace

void endWhenTheXServerGoes() {
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "x11") {
    XSetIOErrorHandler(xServerWentAway);
  }
}

bool displayConnectionLost(SDL_Window* window) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return false;
  if (info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr) return false;
  // A failed read or write of the compositor's socket (EPIPE, ECONNRESET) or a protocol error
  // is kept as the display's error; the connection is dead from then on.
  return wl_display_get_error(info.info.wl.display) != 0;
}

}  // namespace engine
