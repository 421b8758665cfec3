#pragma once
// The coverage of single glyphs at one screen scale, as Cairo rasterises them, kept so that a
// text's glyphs can be put together into one mask without asking Cairo for each glyph again.

#include <cairo.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

// A glyph's coverage, one byte a pixel, `dx`, `dy` from the whole pixel its origin rounds to.
struct GlyphBitmap {
  bool ok = false;  // false when it could not be taken (larger than the room it was drawn in)
  int dx = 0, dy = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width x height
  // The glyph's ink box from its metrics, device pixels from its origin in 24.8 fixed point, as
  // Cairo compares them to tell whether a run's glyphs overlap.
  std::int64_t boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;
};

class GlyphBitmaps {
 public:
  GlyphBitmaps() = default;
  GlyphBitmaps(const GlyphBitmaps&) = delete;
  GlyphBitmaps& operator=(const GlyphBitmaps&) = delete;
  ~GlyphBitmaps();

  // Glyph `index` of `font` drawn under a matrix scaling by `xx`, `yy` (no rotation), as Cairo
  // draws it onto an image surface.
  [[nodiscard]] const GlyphBitmap& bitmap(cairo_scaled_font_t* font, double xx, double yy,
                                          std::uint32_t index);
  // Lets every bitmap go once there are more than `kKept`, at a frame's end.
  void endFrame();
  // Changes whenever bitmaps are let go, so that a bitmap's address names one glyph only while
  // the generation lasts.
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

  static constexpr std::size_t kKept = 8192;

 private:
  using Key = std::tuple<cairo_scaled_font_t*, double, double, std::uint32_t>;
  void clear();
  std::map<Key, GlyphBitmap> bitmaps_;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
