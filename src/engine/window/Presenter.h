#pragma once
// The three ways the window's frames reach the display, behind one interface. Each frame is
// painted into the memory the presenter lends (32-bit xRGB rows of the frame's size: the screen
// fitted into the window's pixels, painted at that size), then the presenter sends what changed:
//   SharedSegments  a frame of the window's size on an X server with MIT-SHM: a back buffer of
//                   ours, put through shared segments without waiting for the server
//                   (ShmPresenter);
//   WindowSurface   a frame of the window's size on an X server without MIT-SHM: SDL's own
//                   window surface, whose changed rectangles SDL sends;
//   Texture         a frame of another size than the window's (bars beside it), and every frame
//                   on Wayland (where SDL's window surface has the window's points, not its
//                   pixels): memory of ours, its painted part copied into a texture that the
//                   renderer draws unscaled and centred in the window's pixels, black around it
//                   (letterboxed). The renderer never makes SDL replace the window (Presenter.cpp).

#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/window/PixelShift.h"

namespace engine {

class ShmPresenter;

enum class Showing { SharedSegments, WindowSurface, Texture };

class Presenter {
 public:
  // The way that suits `window` for frames of `width` x `height` pixels, or null with the reason
  // in `why`.
  static std::unique_ptr<Presenter> open(SDL_Window* window, int width, int height,
                                         std::string* why);
  virtual ~Presenter() = default;

  struct Memory {
    void* pixels = nullptr;  // null: no frame can be painted now
    int pitch = 0;
  };
  // The memory the next frame is painted in. What it held is the last frame painted, unless the
  // memory moved (then the whole frame must be painted).
  virtual Memory begin() = 0;
  // Sends the frame painted in begin()'s memory: `changed` is what differs from the frame before,
  // `painted` what was painted and `moved` what was copied along in the memory from the frame
  // before (together they hold `changed`). The shared segments put `painted` and have the server
  // copy `moved` along in the window as it was copied in the memory; the window surface sends
  // `changed`, the texture the extent of both. Returns the rectangles whose pixels were sent.
  virtual std::vector<SDL_Rect> end(const cairo_region_t* changed, const cairo_region_t* painted,
                                    const PixelStep& moved) = 0;
  // True once when the pixels on the display are no longer the frames sent (the server could
  // not copy some along): the next frame must be painted and sent whole.
  virtual bool lostShown() { return false; }
  // Sends `rects` of the frame as it is again, painting nothing, and where the display copies
  // pixels along (the shared segments) has it copy `moved` along again.
  virtual void showAgain(const std::vector<SDL_Rect>& rects, const PixelStep& moved) = 0;
  // Waits until the display has taken every frame sent.
  virtual void finish() {}
  [[nodiscard]] virtual Showing showing() const = 0;
  // How often the display shows a frame, in ms, when the presenter knows it.
  [[nodiscard]] virtual double framePeriodMs() const { return 1000.0 / 60; }
  // The shared-segment presenter, for SharedSegments; else null.
  [[nodiscard]] virtual const ShmPresenter* segments() const { return nullptr; }
};

}  // namespace engine
