#include "engine/render/TextMask.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Cairo's rounding of a glyph's origin to a whole pixel: halfway cases go up.
int roundOrigin(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// How Cairo puts the glyphs of one run (one call to show them) onto the target.
enum class Join {
  Add,   // added into one mask first (it found two glyph boxes that overlap)
  Over,  // blended one after another
  Unsure
};

}  // namespace

// Cairo looks for overlap by holding each glyph's ink box, at its rounded origin, against the
// box of all the run's glyphs before it. The boxes here come from the same metrics by another
// path, so the answer is taken only when it stays the same with every box a step of the fixed
// point larger and smaller, and with glyphs without ink counted or not.
static Join joinOf(const std::vector<const GlyphBitmap*>& bitmaps, const std::vector<int>& at,
                   std::size_t first, std::size_t end, int originX, int originY) {
  if (end - first < 2) return Join::Over;
  int answers = 0;
  for (int margin = -1; margin <= 1; margin += 2) {
    for (int empties = 0; empties < 2; ++empties) {
      std::int64_t ux0 = INT64_MAX, uy0 = INT64_MAX, ux1 = INT64_MIN, uy1 = INT64_MIN;
      bool overlap = false;
      for (std::size_t i = first; i < end; ++i) {
        const GlyphBitmap& b = *bitmaps[i];
        const bool empty = b.boxX0 == b.boxX1 || b.boxY0 == b.boxY1;
        if (empty && !empties) continue;
        const std::int64_t x = std::int64_t{at[2 * i] + originX} * 256;
        const std::int64_t y = std::int64_t{at[2 * i + 1] + originY} * 256;
        const std::int64_t l = x + b.boxX0 - margin, r = x + b.boxX1 + margin;
        const std::int64_t t = y + b.boxY0 - margin, btm = y + b.boxY1 + margin;
        if (!overlap && !empty) overlap = r > ux0 && l < ux1 && btm > uy0 && t < uy1;
        ux0 = std::min(ux0, l);
        uy0 = std::min(uy0, t);
        ux1 = std::max(ux1, r);
        uy1 = std::max(uy1, btm);
      }
      answers |= overlap ? 1 : 2;
    }
  }
  return answers == 1 ? Join::Add : answers == 2 ? Join::Over : Join::Unsure;
}

bool TextMask::compose(const GlyphRuns& runs, unsigned char* data, int stride, int w, int h) {
  // Mostly no two glyphs put ink on one pixel, and then either way of joining them gives the
  // same: each glyph's coverage is copied in.
  unsigned both = 0;
  for (std::size_t i = 0; i < bitmaps_.size(); ++i) {
    const GlyphBitmap& b = *bitmaps_[i];
    const int gx = next_[2 * i] + b.dx, gy = next_[2 * i + 1] + b.dy;
    for (int y = 0; y < b.height; ++y) {
      unsigned char* row = data + (gy + y) * stride + gx;
      const std::uint8_t* src = b.coverage.data() + static_cast<std::ptrdiff_t>(y) * b.width;
      for (int x = 0; x < b.width; ++x) {
        both |= (row[x] != 0) & (src[x] != 0);
        row[x] = static_cast<unsigned char>(row[x] | src[x]);
      }
    }
  }
  if (!both) return true;
  std::memset(data, 0, static_cast<std::size_t>(stride) * h);
  owner_.assign(static_cast<std::size_t>(w) * h, 0);
  std::size_t i = 0;
  int runNumber = 0;
  for (const GlyphRun& run : runs.runs()) {
    if (++runNumber > 255) return false;
    const std::size_t first = i, end = i + run.glyphs.size();
    const Join join = joinOf(bitmaps_, next_, first, end, originX_, originY_);
    if (join == Join::Unsure) return false;
    const auto mine = static_cast<std::uint8_t>(runNumber);
    for (; i < end; ++i) {
      const GlyphBitmap& b = *bitmaps_[i];
      const int gx = next_[2 * i] + b.dx, gy = next_[2 * i + 1] + b.dy;
      for (int y = 0; y < b.height; ++y) {
        unsigned char* row = data + (gy + y) * stride + gx;
        std::uint8_t* own = owner_.data() + static_cast<std::ptrdiff_t>(gy + y) * w + gx;
        const std::uint8_t* src = b.coverage.data() + static_cast<std::ptrdiff_t>(y) * b.width;
        for (int x = 0; x < b.width; ++x) {
          if (!src[x]) continue;
          if (own[x] == 0) {
            row[x] = src[x];
            own[x] = mine;
            continue;
          }
          // Ink of an earlier run is blended under this one, not added: left to Cairo, as is
          // ink of two glyphs that Cairo blends one after the other.
          if (own[x] != mine || join != Join::Add) return false;
          const unsigned sum = unsigned{row[x]} + src[x];
          row[x] = static_cast<unsigned char>(sum > 255 ? 255 : sum);
        }
      }
    }
  }
  return true;
}

TextMask::~TextMask() {
  if (mask_) cairo_surface_destroy(mask_);
}

bool TextMask::draw(cairo_t* cr, const GlyphRuns& runs, GlyphBitmaps& glyphs,
                    const cairo_rectangle_int_t& unclipped) {
  if (!runs.plain()) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0)) return false;
  // Device pixels are the target's pixels (a layer pushed mid-tree has its own origin).
  cairo_surface_t* target = cairo_get_group_target(cr);
  double ox = 0, oy = 0, sx = 1, sy = 1;
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  if (ox != 0 || oy != 0 || sx != 1 || sy != 1) return false;

  // Making a mask costs about what Cairo's drawing the glyphs does; it pays only when it is
  // drawn again. A text whose origin moves by parts of a pixel from draw to draw (sliding,
  // gliding) has its glyphs fall differently each time: it is left to Cairo, at no cost here.
  double cx = 0, cy = 0;
  cairo_get_current_point(cr, &cx, &cy);
  cairo_user_to_device(cr, &cx, &cy);
  const double fx = cx - std::floor(cx), fy = cy - std::floor(cy);
  constexpr double kSameFraction = 1e-7;
  const bool still = std::abs(fx - lastFx_) < kSameFraction &&
                     std::abs(fy - lastFy_) < kSameFraction && m.xx == lastXx_ && m.yy == lastYy_;
  lastFx_ = fx;
  lastFy_ = fy;
  lastXx_ = m.xx;
  lastYy_ = m.yy;
  if (!still) return false;

  runs.devicePositions(cr, xy_);
  const std::size_t n = xy_.size() / 2;
  bitmaps_.clear();
  next_.clear();
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  std::size_t k = 0;
  // The glyphs' bitmaps, looked up again only for other glyphs or another scale.
  if (runs.serial() != lookedUp_.serial || m.xx != lookedUp_.xx || m.yy != lookedUp_.yy ||
      glyphs.generation() != lookedUp_.generation) {
    lookedUp_ = {runs.serial(), m.xx, m.yy, glyphs.generation(), true};
    lookedUpBitmaps_.clear();
    for (const GlyphRun& run : runs.runs()) {
      for (const GlyphRun::Glyph& g : run.glyphs) {
        const GlyphBitmap& b = glyphs.bitmap(run.font, m.xx, m.yy, g.index);
        lookedUp_.ok = lookedUp_.ok && b.ok;
        lookedUpBitmaps_.push_back(&b);
      }
    }
  }
  if (!lookedUp_.ok || lookedUpBitmaps_.size() != n) return false;
  for (; k < n; ++k) {
    const GlyphBitmap& b = *lookedUpBitmaps_[k];
    const double dx = xy_[2 * k], dy = xy_[2 * k + 1];
    if (!(std::abs(dx) < 1e6 && std::abs(dy) < 1e6)) return false;
    const int px = roundOrigin(dx), py = roundOrigin(dy);
    bitmaps_.push_back(&b);
    next_.push_back(px);
    next_.push_back(py);
    if (b.width == 0) continue;
    x0 = std::min(x0, px + b.dx);
    y0 = std::min(y0, py + b.dy);
    x1 = std::max(x1, px + b.dx + b.width);
    y1 = std::max(y1, py + b.dy + b.height);
  }
  if (x1 <= x0) return true;  // no ink
  if (x0 < unclipped.x || y0 < unclipped.y || x1 > unclipped.x + unclipped.width ||
      y1 > unclipped.y + unclipped.height)
    return false;
  for (std::size_t i = 0; i < n; ++i) {
    next_[2 * i] -= x0;
    next_[2 * i + 1] -= y0;
  }
  originX_ = x0;
  originY_ = y0;
  const int w = x1 - x0, h = y1 - y0;
  // The same glyphs (the same bitmaps: same text, font, size and scale) on the same pixels.
  const bool same = builtW_ == w && builtH_ == h && xx_ == m.xx && yy_ == m.yy &&
                    generation_ == glyphs.generation() && placed_ == next_ &&
                    builtBitmaps_ == bitmaps_;
  if (same && !mask_) return false;  // the glyphs overlap, as last time
  if (!same) {
    if (mask_ &&
        (cairo_image_surface_get_width(mask_) != w || cairo_image_surface_get_height(mask_) != h)) {
      cairo_surface_destroy(mask_);
      mask_ = nullptr;
    }
    if (!mask_) mask_ = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(mask_);
      mask_ = nullptr;
      builtW_ = builtH_ = -1;
      return false;
    }
    cairo_surface_flush(mask_);
    unsigned char* data = cairo_image_surface_get_data(mask_);
    const int stride = cairo_image_surface_get_stride(mask_);
    std::memset(data, 0, static_cast<std::size_t>(stride) * h);
    const bool drawable = compose(runs, data, stride, w, h);
    placed_.swap(next_);
    builtBitmaps_ = bitmaps_;
    generation_ = glyphs.generation();
    xx_ = m.xx;
    yy_ = m.yy;
    builtW_ = w;
    builtH_ = h;
    ++builds_;
    if (!drawable) {
      cairo_surface_destroy(mask_);
      mask_ = nullptr;
      return false;
    }
    cairo_surface_mark_dirty(mask_);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask_, x0, y0);
  cairo_restore(cr);
  return true;
}

}  // namespace engine
