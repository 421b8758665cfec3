#pragma once
// Shows an unscaled window's frames on an X server through shared memory without waiting for
// the server: each frame is painted straight into a shared segment the server is not reading,
// which is first brought up to date from the segment painted last outside what the frame paints,
// and its changed rectangles are put from there; the server says when it has taken them (MIT-SHM
// completion events). SDL's own window surface does the same but waits for the server after
// every frame, so painting and the server's copy take turns. Segments are written only once the
// server is done with them (SegmentRing).
//
//   auto shm = ShmPresenter::open(window, w, h);   // null: not X11, no MIT-SHM, ...
//   bool holds; auto* px = shm->begin(painting, &holds);  paint into px / shm->pitch()
//   shm->present(rects, painted);                  // what changed, and what was painted
//   shm->finish();                                 // the server has every frame sent

#include <SDL.h>

#include <memory>
#include <vector>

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

  // The segment the next frame is painted in, 32-bit xRGB rows of the window's size: one the
  // server is not reading, holding the frame painted last everywhere outside `painting` (what
  // the frame is to paint), so that only that need be painted. `holdsFrame` is false before the
  // first frame: then the frame must be painted whole. Waits only when the server still reads
  // every segment.
  [[nodiscard]] unsigned char* begin(const cairo_region_t* painting, bool* holdsFrame);
  [[nodiscard]] int pitch() const { return pitch_; }
  // Shows `rects` of the frame painted since begin(), which painted `painted` (at least what
  // begin() was told).
  void present(const std::vector<SDL_Rect>& rects, const cairo_region_t* painted);
  // Shows `rects` of the frame painted last again.
  void showAgain(const std::vector<SDL_Rect>& rects);
  // Takes the completions that have arrived, without waiting.
  void poll();
  // Waits until the server has taken every frame sent.
  void finish();
  [[nodiscard]] const SegmentRing& ring() const { return ring_; }
  // How many times a frame found every segment being read and waited for one.
  [[nodiscard]] std::uint64_t waits() const { return waits_; }
  // How many pixels were copied from segment to segment.
  [[nodiscard]] std::uint64_t copiedPixels() const { return copied_; }

 private:
  struct X;
  bool attach(SDL_Window* window);
  // Takes one completion, waiting for it when `wait`; false when none came.
  bool takeCompletion(bool wait);
  // A segment the server is not reading, waiting for one when it reads them all.
  int freeSegment();
  // Copies `area` of the segment painted last into `segment`.
  void copyFromCurrent(int segment, const cairo_region_t* area);
  // Puts `rects` from `segment`, which holds the whole frame, and marks it read by the server.
  void put(int segment, const std::vector<SDL_Rect>& rects);
  [[nodiscard]] unsigned char* data(int segment) const;

  int width_, height_, pitch_;
  int current_ = -1;   // the segment painted last, which holds the whole frame; -1: none yet
  int painting_ = -1;  // the segment begin() lent
  SegmentRing ring_;
  std::unique_ptr<X> x_;
  std::uint64_t waits_ = 0;
  std::uint64_t copied_ = 0;
};

}  // namespace engine
