#pragma once
// One text's glyphs put together into a single coverage mask and composited in one go, instead
// of Cairo compositing glyph after glyph. The pixels are the ones Cairo's own glyph drawing gives:
// each glyph is Cairo's coverage placed at the whole pixel Cairo rounds its origin to, added as
// Cairo adds glyphs, and blended with the same source. The mask is kept and drawn again while the
// glyphs land on the same pixels relative to one another (the text unchanged and moved by whole
// pixels, or not at all). A mask is made for a text whose origin lies where it lay within a
// pixel at its last draw; one moving by parts of a pixel from draw to draw is drawn by Cairo.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "engine/render/GlyphBitmaps.h"
#include "engine/render/GlyphRuns.h"

namespace engine {

class TextMask {
 public:
  TextMask() = default;
  TextMask(const TextMask&) = delete;
  TextMask& operator=(const TextMask&) = delete;
  ~TextMask();

  // Draws `runs` at the current point of `cr` with its source and operator OVER, when every
  // pixel the glyphs touch lies inside `unclipped` (device pixels that the clips let through
  // whole), the matrix neither rotates nor mirrors, and the text's origin lies where it lay
  // within a pixel at the last draw, at the same scale. False, with nothing drawn, otherwise:
  // the caller then has Pango draw the text.
  bool draw(cairo_t* cr, const GlyphRuns& runs, GlyphBitmaps& glyphs,
            const cairo_rectangle_int_t& unclipped);

  // How many times the mask has been made (for tests of when it is kept).
  [[nodiscard]] int builds() const { return builds_; }

 private:
  // Puts the glyphs into the cleared mask `data`; false where Cairo's pixels could not be had.
  bool compose(const GlyphRuns& runs, unsigned char* data, int stride, int w, int h);

  cairo_surface_t* mask_ = nullptr;
  int originX_ = 0, originY_ = 0;    // the mask's corner, device pixels, this draw
  std::vector<std::uint8_t> owner_;  // scratch: which run put ink on each mask pixel
  double xx_ = 0, yy_ = 0;
  int builtW_ = -1, builtH_ = -1;  // the last mask made (none kept when its glyphs overlapped)
  std::vector<int> placed_;        // each glyph's rounded origin, from the mask's corner
  std::vector<double> xy_;         // scratch: device positions
  struct LookedUp {
    std::uint64_t serial = 0;
    double xx = 0, yy = 0;
    std::uint64_t generation = 0;
    bool ok = false;
  } lookedUp_;
  std::vector<const GlyphBitmap*> lookedUpBitmaps_;
  std::vector<const GlyphBitmap*> bitmaps_;       // scratch: this draw's glyphs
  std::vector<const GlyphBitmap*> builtBitmaps_;  // the glyphs of the mask made last
  std::uint64_t generation_ = 0;
  std::vector<int> next_;
  // Where the text's origin fell within a pixel at the last draw, and the scale.
  double lastFx_ = -1, lastFy_ = -1, lastXx_ = 0, lastYy_ = 0;
  int builds_ = 0;
};

}  // namespace engine
