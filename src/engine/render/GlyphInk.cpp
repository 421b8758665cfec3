#include "engine/render/GlyphInk.h"

#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Cairo's rounding of a glyph's origin to a whole pixel: halfway cases go up.
int roundOrigin(double v) { return static_cast<int>(std::floor(v + 0.5)); }

struct Box {
  int x0, y0, x1, y1;
};

// Tall letters (or descenders) closer than this share one box: a few pixels more, fewer boxes.
constexpr int kJoinGap = 24;

// Boxes of one line's parts above (or below) its band, `y0`..`y1` tall, joined where close.
void addJoined(std::vector<Box>& parts, int y0, int y1, std::vector<cairo_rectangle_int_t>& out) {
  if (parts.empty() || y1 <= y0) return;
  std::sort(parts.begin(), parts.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
  int from = parts[0].x0, to = parts[0].x1;
  for (std::size_t i = 1; i <= parts.size(); ++i) {
    if (i < parts.size() && parts[i].x0 <= to + kJoinGap) {
      to = std::max(to, parts[i].x1);
      continue;
    }
    out.push_back({from, y0, to - from, y1 - y0});
    if (i < parts.size()) {
      from = parts[i].x0;
      to = parts[i].x1;
    }
  }
}

// One line's glyph boxes as a band where most of them lie plus the parts that reach past it.
// Every box stays inside what is appended: a glyph reaching above the band is held from the
// line's highest ink down, one reaching below it to its lowest.
void addLine(std::vector<Box>& line, std::vector<cairo_rectangle_int_t>& out) {
  if (line.empty()) return;
  std::vector<int> tops, bottoms;
  int left = line[0].x0, right = line[0].x1, highest = line[0].y0, lowest = line[0].y1;
  for (const Box& b : line) {
    tops.push_back(b.y0);
    bottoms.push_back(b.y1);
    left = std::min(left, b.x0);
    right = std::max(right, b.x1);
    highest = std::min(highest, b.y0);
    lowest = std::max(lowest, b.y1);
  }
  const auto middle = tops.begin() + static_cast<std::ptrdiff_t>(tops.size() / 2);
  std::nth_element(tops.begin(), middle, tops.end());
  const auto middleB = bottoms.begin() + static_cast<std::ptrdiff_t>(bottoms.size() / 2);
  std::nth_element(bottoms.begin(), middleB, bottoms.end());
  const int bandTop = *middle, bandBottom = *middleB;
  if (bandBottom <= bandTop) {
    for (const Box& b : line) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    return;
  }
  out.push_back({left, bandTop, right - left, bandBottom - bandTop});
  std::vector<Box> above, below;
  for (const Box& b : line) {
    if (b.y0 < bandTop) above.push_back(b);
    if (b.y1 > bandBottom) below.push_back(b);
  }
  addJoined(above, highest, bandTop, out);
  addJoined(below, bandBottom, lowest, out);
}

}  // namespace

bool glyphInkBoxes(const GlyphRuns& runs, GlyphBitmaps& bitmaps, const Transform& toDevice,
                   double x, double y, std::vector<cairo_rectangle_int_t>& out,
                   bool* nearHalfway) {
  const auto halfway = [](double v) { return std::abs(v - std::floor(v) - 0.5) < kNearHalfway; };
  if (!runs.plain() || !(toDevice.sx > 0) || !(toDevice.sy > 0)) return false;
  const std::size_t start = out.size();
  std::vector<Box> line;
  int lineY = 0;
  bool first = true;
  constexpr double kFarthest = 1e6;  // past any screen, as the text masks take it
  for (const GlyphRun& run : runs.runs()) {
    // A line's runs share its baseline.
    if (!first && run.y != lineY) {
      addLine(line, out);
      line.clear();
    }
    first = false;
    lineY = run.y;
    // The arithmetic of Pango's Cairo renderer, as GlyphRuns::devicePositions does it.
    const double baseX = x + static_cast<double>(run.x) / PANGO_SCALE;
    const double baseY = y + static_cast<double>(run.y) / PANGO_SCALE;
    for (const GlyphRun::Glyph& g : run.glyphs) {
      const GlyphBitmap& b = bitmaps.bitmap(run.font, toDevice.sx, toDevice.sy, g.index);
      if (!b.ok) {
        out.resize(start);
        return false;
      }
      if (b.width == 0) continue;
      const double gx = toDevice.mapX(baseX + static_cast<double>(g.x) / PANGO_SCALE);
      const double gy = toDevice.mapY(
          g.yOffset == 0 ? baseY : baseY + static_cast<double>(g.yOffset) / PANGO_SCALE);
      if (!(std::abs(gx) < kFarthest && std::abs(gy) < kFarthest)) {
        out.resize(start);
        return false;
      }
      if (nearHalfway && (halfway(gx) || halfway(gy))) *nearHalfway = true;
      const int px = roundOrigin(gx) + b.dx, py = roundOrigin(gy) + b.dy;
      line.push_back({px - 1, py - 1, px + b.width + 1, py + b.height + 1});
    }
  }
  addLine(line, out);
  return true;
}

}  // namespace engine
