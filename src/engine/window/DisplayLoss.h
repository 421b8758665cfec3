#pragma once
// The display going away under the window (the X server or the Wayland compositor ended, the
// session closed, the connection broke). Brevio then ends with one line of its own on stderr and
// status 1. The stores are written in transactions and files are replaced whole, so ending at any
// point loses nothing that was stored.
//
// On X11, Xlib calls its I/O error handler and ends the process when the handler returns; the
// handler installed here says the line and ends at once. On Wayland, SDL notices the broken
// connection while pumping events and reports it as SDL_QUIT, the same event a user's close or
// Ctrl-C brings; only the connection's own error tells them apart.

#include <SDL.h>

namespace engine {

// The line Brevio ends with, newline included.
inline constexpr char kDisplayWentAway[] = "brevio: the display went away; Brevio ends\n";

// On the X11 driver, makes a lost X connection end the process with the line and status 1.
void endWhenTheXServerGoes();

// Whether the connection `window` is shown through has broken (on Wayland: the compositor ended
// or the socket failed). False for a window whose display is still there, and on X11, where
// the handler above has already ended the process.
[[nodiscard]] bool displayConnectionLost(SDL_Window* window);

}  // namespace engine
