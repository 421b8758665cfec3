#pragma once
// The glyphs of a Pango layout as Pango's Cairo renderer hands them to Cairo: each run's font and
// origin, and each glyph's index and offsets, in Pango units. Recorded once per layout with a
// renderer of our own, so that a painter can place the same glyphs itself every frame.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <vector>

namespace engine {

struct GlyphRun {
  cairo_scaled_font_t* font = nullptr;  // a reference held by the GlyphRuns
  int x = 0, y = 0;                     // the run's origin, Pango units from the layout's
  struct Glyph {
    std::uint32_t index = 0;
    int x = 0;        // from the run's origin, Pango units
    int yOffset = 0;  // Pango units
  };
  std::vector<Glyph> glyphs;
};

class GlyphRuns {
 public:
  // Records `layout`. `plain()` is false when drawing it takes more than glyphs of a known font:
  // unknown-glyph boxes, underlines, shapes, backgrounds, colour changes.
  explicit GlyphRuns(PangoLayout* layout);
  GlyphRuns(const GlyphRuns&) = delete;
  GlyphRuns& operator=(const GlyphRuns&) = delete;
  ~GlyphRuns();

  [[nodiscard]] bool plain() const { return plain_; }
  // Tells recordings apart, even one made where another was freed.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }
  [[nodiscard]] const std::vector<GlyphRun>& runs() const { return runs_; }

  // The device position of every glyph, as Cairo places them when the layout is shown at the
  // current point of `cr` (each glyph's origin before Cairo rounds it to a whole pixel).
  void devicePositions(cairo_t* cr, std::vector<double>& xy) const;

 private:
  std::vector<GlyphRun> runs_;
  bool plain_ = true;
  std::uint64_t serial_;
};

}  // namespace engine
