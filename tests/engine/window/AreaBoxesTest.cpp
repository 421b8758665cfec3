// The boxes a changed area is painted in: every changed pixel in one of them, no more boxes than
// allowed, and apart changes kept apart rather than painted with all between them.

#include <cairo.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/AreaBoxes.h"

namespace engine {
namespace {

cairo_region_t* regionOf(const std::vector<cairo_rectangle_int_t>& rects) {
  cairo_region_t* r = cairo_region_create();
  for (const auto& rect : rects) cairo_region_union_rectangle(r, &rect);
  return r;
}

long pixelsIn(const std::vector<cairo_rectangle_int_t>& boxes) {
  long n = 0;
  for (const auto& b : boxes) n += static_cast<long>(b.width) * b.height;
  return n;
}

TEST(AreaBoxes, HoldEveryChangedPixelInAFewBoxes) {
  struct Case {
    const char* what;
    std::vector<cairo_rectangle_int_t> area;
    int most;
    long mostPixels;  // the boxes' pixels, overlaps counted twice
  };
  // A slide's changes: a strip at each moved edge and a sliver along every row's line.
  std::vector<cairo_rectangle_int_t> slide = {{100, 0, 40, 600}, {900, 0, 40, 600}};
  for (int y = 30; y < 600; y += 44) slide.push_back({140, y, 760, 2});
  const std::vector<Case> cases = {
      {"nothing", {}, 4, 0},
      {"one rectangle", {{10, 20, 30, 40}}, 4, 30 * 40},
      {"two far apart", {{0, 0, 10, 10}, {500, 400, 10, 10}}, 4, 200},
      {"two far apart in one box", {{0, 0, 10, 10}, {500, 400, 10, 10}}, 1, 510L * 410},
      {"three apart, two boxes",
       {{0, 0, 10, 10}, {20, 0, 10, 10}, {900, 900, 10, 10}},
       2,
       30 * 10 + 100},
      {"a slide's slivers", slide, 4, 840L * 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_region_t* area = regionOf(c.area);
    const auto boxes = areaBoxes(area, c.most);
    EXPECT_LE(static_cast<int>(boxes.size()), c.most);
    EXPECT_EQ(boxes.empty(), c.area.empty());
    cairo_region_t* covered = regionOf(boxes);
    cairo_region_subtract(area, covered);
    EXPECT_TRUE(cairo_region_is_empty(area)) << "a changed pixel outside every box";
    EXPECT_LE(pixelsIn(boxes), c.mostPixels);
    cairo_region_destroy(covered);
    cairo_region_destroy(area);
  }
}

}  // namespace
}  // namespace engine
