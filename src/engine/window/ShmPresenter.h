#pragma once
// Shows an unscaled window's frames on an X server through shared memory without waiting for
// the server: the frame is painted into a private back buffer, the boxes each frame painted
// are copied into a shared segment the server is not reading and put from there, and the server
// says when it has taken them (MIT-SHM completion events). SDL's own window surface does the
// same but waits for the server after every frame, so painting and the server's copy take turns.
// Segments are written only once the server is done with them (SegmentRing).
//
//   auto shm = ShmPresenter::open(window, w, h);   // null: not X11, no MIT-SHM, ...
//   paint into shm->pixels() / shm->pitch();  shm->present(rects, moved);
//   shm->finish();                                 // the server has every frame sent

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/window/PixelShift.h"
#include "engine/window/SegmentRing.h"

namespace engine {

class ShmPresenter {
  struct Token {};

 public:
  // Null when the window is not on an X server with MIT-SHM, its pixels are not 32-bit xRGB,
  // or the server cannot attach the segments: the caller shows frames its usual way.
  static std::unique_ptr<ShmPresenter> open(SDL_Window* window, int width, int height,
                                            int segments = 2);
  ShmPresenter(Token, int width, int height, int segments);
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;
  ~ShmPresenter();

  // The back buffer, 32-bit xRGB rows of the window's size.
  [[nodiscard]] unsigned char* pixels() { return back_.data(); }
  [[nodiscard]] int pitch() const { return pitch_; }
  // Shows `rects` of the back buffer (they were painted since the last frame, or must be shown
  // anew). `moved`: pixels the back buffer took by copying them along from the frame before; the
  // server copies them along the same way in the window, which holds the frame before, before
  // the rects are put (they are put with the rects while part of the window is hidden). Waits
  // only when the server still reads every segment.
  void present(const std::vector<SDL_Rect>& rects, const PixelStep& moved = {});
  // Takes the completions that have arrived, without waiting.
  void poll();
  // Waits until the server has taken every frame sent.
  void finish();
  // True once after the server said a copy along found part of its source not shown (another
  // window over ours, or the screen's edge): what it copied there is not the frame, and the next
  // frame must be sent whole.
  bool lostShown();
  // How many pixels the server was asked to copy along in the window.
  [[nodiscard]] std::uint64_t copiedAlong() const { return copiedAlong_; }
  [[nodiscard]] const SegmentRing& ring() const { return ring_; }
  // How many times a frame found every segment being read and waited for one.
  [[nodiscard]] std::uint64_t waits() const { return waits_; }
  // How many pixels were copied from the back buffer into segments.
  [[nodiscard]] std::uint64_t copiedPixels() const { return copied_; }

 private:
  struct X;
  bool attach(SDL_Window* window);
  // Takes one completion, waiting for it when `wait`; false when none came.
  bool takeCompletion(bool wait);
  // Brings `segment` up to date from the back buffer within `area`.
  void copyStale(int segment, const cairo_region_t* area);

  int width_, height_, pitch_;
  std::vector<unsigned char> back_;
  SegmentRing ring_;
  std::unique_ptr<X> x_;
  std::uint64_t waits_ = 0;
  std::uint64_t copied_ = 0;
  std::uint64_t copiedAlong_ = 0;
  bool lost_ = false;
  // False once a copy along found its source hidden, or the server said part of the window is:
  // until it says the window shows whole, what moved is put, not copied.
  bool wholeShown_ = true;
  bool copiesUnsynced_ = false;  // copies along sent since the last finish()
};

}  // namespace engine
