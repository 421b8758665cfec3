#pragma once
// What an X server shows in a window, read back from the server itself.

#include <SDL.h>
#include <cairo.h>

namespace testsupport {

// The window's pixels as the server holds them, as an xRGB image surface (the caller destroys
// it), or null when the window is not on an X server or cannot be read.
[[nodiscard]] cairo_surface_t* serverPixels(SDL_Window* window);

// Where the server has the window, on its screen: a round trip, so every request sent before
// has been carried out. False when the window is not on an X server.
struct ServerPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
bool serverPlace(SDL_Window* window, ServerPlace* out);

// The X window that SDL's window is on the server, or 0 when it is not on an X server.
[[nodiscard]] unsigned long serverWindow(SDL_Window* window);

}  // namespace testsupport

namespace testsupport {

// Maps a plain window of the server's over the part (x, y, w, h) of `window` (its pixels), above
// it, as another program's window would lie over ours; 0 when the window is not on an X server.
// `inside`: a window inside ours, which the server does not count as hiding ours (no visibility
// change is said) and yet copies nothing from under. uncover() takes it away again.
[[nodiscard]] unsigned long coverPart(SDL_Window* window, int x, int y, int w, int h,
                                      bool inside = false);
void uncover(SDL_Window* window, unsigned long cover);

// Paints the whole window over on the server and has the server expose it, as when another
// window was moved off it: the window must send its frame again.
void spoilAndExpose(SDL_Window* window);

}  // namespace testsupport
