/*
 * Turns a region into horizontal bands of spans, then grows a rectangle downwards from each span,
 * narrowing it at each band and keeping the largest area met. The search is greedy, so a larger
 * rectangle that needs a narrower overlap can be missed.
 */
#include "engine/render/LargestRect.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Band {
  int top = 0, bottom = 0;
  std::vector<std::pair<int, int>> spans;  // [left, right), left to right
};

}  // namespace

cairo_rectangle_int_t largestRectIn(const cairo_region_t* region) {
  // Cairo keeps a region's rectangles in bands from the top, each band's left to right.
  std::vector<Band> bands;
  const int n = cairo_region_num_rectangles(region);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    if (bands.empty() || bands.back().top != r.y) bands.push_back({r.y, r.y + r.height, {}});
    bands.back().spans.emplace_back(r.x, r.x + r.width);
  }
  cairo_rectangle_int_t best{0, 0, 0, 0};
  long bestArea = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    for (const auto& start : bands[i].spans) {
      int left = start.first, right = start.second;
      for (std::size_t j = i; j < bands.size(); ++j) {
        if (j > i) {
          // A vertical gap between bands ends the growth, as the rectangle would leave the region.
          if (bands[j].top != bands[j - 1].bottom) break;
          int l = 0, r = 0;
          for (const auto& s : bands[j].spans) {
            const int sl = std::max(left, s.first), sr = std::min(right, s.second);
            if (sr - sl > r - l) l = sl, r = sr;
          }
          if (r <= l) break;
          left = l;
          right = r;
        }
        // A span 100 wide and 10 high scores 1000; narrowed to 40 by a band 20 high below, it
        // scores 40 x 30 = 1200 and wins.
        const long area = static_cast<long>(right - left) * (bands[j].bottom - bands[i].top);
        if (area > bestArea) {
          bestArea = area;
          best = {left, bands[i].top, right - left, bands[j].bottom - bands[i].top};
        }
      }
    }
  }
  return best;
}

}  // namespace engine
