/*
 * Rasterises single glyphs through Cairo into a scratch alpha surface, crops each to its inked
 * pixels and keeps the result in a map keyed by font, scales and glyph index. A lookup draws only
 * on a miss, and a glyph that could not be taken is kept too, so it is not tried again at every
 * call. References handed out survive later insertions, since map nodes do not move, but not the
 * emptying of the map.
 */
#include "engine/render/GlyphBitmaps.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

GlyphBitmap take(cairo_scaled_font_t* font, double xx, double yy, std::uint32_t index) {
  GlyphBitmap out;
  cairo_matrix_t fm;
  cairo_scaled_font_get_font_matrix(font, &fm);
  // The largest font matrix entry after scaling sizes the surface: 16 units at scale 2 give an em
  // of 32, a room of 72 and a side of 144.
  const double em = std::max(
      {std::abs(fm.xx * xx), std::abs(fm.yy * yy), std::abs(fm.xy * xx), std::abs(fm.yx * yy)});
  // Must come before the cast to int below; the cap also keeps the surface within 4112 pixels a
  // side.
  if (!std::isfinite(em) || em > 1024) return out;
  // Room for the glyph on every side of its origin, which sits at a whole pixel.
  const int room = static_cast<int>(std::ceil(em)) * 2 + 8;
  const int side = room * 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
  cairo_t* cr = cairo_create(s);
  cairo_matrix_t m;
  cairo_matrix_init(&m, xx, 0, 0, yy, room, room);
  cairo_set_matrix(cr, &m);
  cairo_set_scaled_font(cr, font);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  const cairo_glyph_t g{index, 0, 0};
  cairo_text_extents_t ext;
  cairo_scaled_font_glyph_extents(cairo_get_scaled_font(cr), &g, 1, &ext);
  const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * 256)); };
  out.boxX0 = fixed(xx * ext.x_bearing);
  out.boxX1 = fixed(xx * (ext.x_bearing + ext.width));
  out.boxY0 = fixed(yy * ext.y_bearing);
  out.boxY1 = fixed(yy * (ext.y_bearing + ext.height));
  cairo_show_glyphs(cr, &g, 1);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int x0 = side, y0 = side, x1 = -1, y1 = -1;
  for (int y = 0; y < side; ++y) {
    const unsigned char* row = data + y * stride;
    for (int x = 0; x < side; ++x) {
      if (row[x] == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // Ink reaching the outermost pixels may have been cut off, so such a glyph falls through with ok
  // still false.
  if (x1 < 0) {
    out.ok = true;  // a glyph without ink
  } else if (x0 > 0 && y0 > 0 && x1 < side - 1 && y1 < side - 1) {
    out.ok = true;
    out.dx = x0 - room;
    out.dy = y0 - room;
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
      std::copy_n(data + (y0 + y) * stride + x0, out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
  }
  cairo_surface_destroy(s);
  return out;
}

}  // namespace

GlyphBitmaps::~GlyphBitmaps() { clear(); }

const GlyphBitmap& GlyphBitmaps::bitmap(cairo_scaled_font_t* font, double xx, double yy,
                                        std::uint32_t index) {
  const Key key{font, xx, yy, index};
  auto it = bitmaps_.find(key);
  if (it == bitmaps_.end()) {
    it = bitmaps_.emplace(key, take(font, xx, yy, index)).first;
    // Holding the font keeps its address from being reused by another font while the key stands;
    // clear() releases one reference per entry.
    cairo_scaled_font_reference(font);  // the key's
  }
  return it->second;
}

void GlyphBitmaps::endFrame() {
  if (bitmaps_.size() > kKept) clear();
}

void GlyphBitmaps::clear() {
  for (auto& [key, b] : bitmaps_) cairo_scaled_font_destroy(std::get<0>(key));
  bitmaps_.clear();
  ++generation_;
}

}  // namespace engine
