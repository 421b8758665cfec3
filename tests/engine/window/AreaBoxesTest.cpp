// The boxes a changed area is painted in: every changed pixel in one of them, no more boxes than
// allowed, and apart changes kept apart rather than painted with all between them.

#include <cairo.h>
#include <gtest/gtest.h>

#include <utility>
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

// Every pixel of `rects` is in one of `boxes`, and the boxes hold at most `mostPixels` (overlaps
// counted twice).
void expectHeld(const std::vector<cairo_rectangle_int_t>& rects,
                const std::vector<cairo_rectangle_int_t>& boxes, long mostPixels) {
  cairo_region_t* area = regionOf(rects);
  cairo_region_t* covered = regionOf(boxes);
  cairo_region_subtract(area, covered);
  EXPECT_TRUE(cairo_region_is_empty(area)) << "a changed pixel outside every box";
  EXPECT_LE(pixelsIn(boxes), mostPixels);
  cairo_region_destroy(covered);
  cairo_region_destroy(area);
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
    cairo_region_destroy(area);
    EXPECT_LE(static_cast<int>(boxes.size()), c.most);
    EXPECT_EQ(boxes.empty(), c.area.empty());
    expectHeld(c.area, boxes, c.mostPixels);
  }
}

// Gathered by cost: rectangles closer than a walk's worth of pixels share a box, those farther
// apart keep their own, and never more boxes than allowed.
TEST(AreaBoxes, CostedBoxesJoinWhatIsCloserThanAWalk) {
  struct Case {
    const char* what;
    std::vector<cairo_rectangle_int_t> area;
    long walk;
    int most;
    int boxes;        // how many boxes come out
    long mostPixels;  // the boxes' pixels, overlaps counted twice
  };
  // A moved line of text: a band across its short letters, boxes over its tall ones.
  const std::vector<cairo_rectangle_int_t> line = {
      {100, 20, 600, 30}, {100, 8, 20, 12}, {180, 8, 20, 12}, {420, 8, 24, 12}};
  // Lines a row apart: joining two adds the gap between them.
  std::vector<cairo_rectangle_int_t> rows;
  for (int y = 0; y < 800; y += 100) rows.push_back({100, y, 600, 40});
  // A slide's rows, in thin bands: a strip where each row's left edge moved and one where its
  // right edge and text did. Band by band the gap between them is cheaper than a walk, and a box
  // grown a band at a time over it stays cheap at each step; down the whole screen it is dearer.
  std::vector<cairo_rectangle_int_t> sides;
  for (int y = 0; y + 100 <= 1500; y += 100) {
    for (const auto& [top, h] : {std::pair{0, 24}, {24, 14}, {38, 42}, {80, 20}}) {
      sides.push_back({900, y + top, 130, h});
      sides.push_back({1400, y + top, h == 42 ? 640 : 140, h});
    }
  }
  const std::vector<Case> cases = {
      {"nothing", {}, 1000, 8, 0, 0},
      {"one rectangle", {{10, 20, 30, 40}}, 1000, 8, 1, 30 * 40},
      {"a line's band and tall letters: one box", line, 10000, 8, 1, 600L * 42},
      {"rows farther apart than a walk: a box each", rows, 10000, 8, 8, 8L * 600 * 40},
      {"rows closer than a walk: one box", rows, 60L * 600, 8, 1, 600L * 740},
      {"rows, at most four boxes", rows, 10000, 4, 4, 4L * 600 * 140},
      {"far corners stay apart", {{0, 0, 10, 10}, {900, 900, 10, 10}}, 10000, 8, 2, 200},
      {"a slide's two sides: a box down each", sides, 40000, 8, 2, (130L + 640) * 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cairo_region_t* area = regionOf(c.area);
    const auto boxes = costedBoxes(area, c.walk, c.most);
    cairo_region_destroy(area);
    EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
    EXPECT_LE(static_cast<int>(boxes.size()), c.most);
    expectHeld(c.area, boxes, c.mostPixels);
  }
}

TEST(AreaBoxes, ManyScatteredRectanglesComeOutAsAtMostTheBoxesAllowed) {
  // Glyph-sized changes all over the screen: gathering them stays within the boxes allowed.
  std::vector<cairo_rectangle_int_t> scattered;
  for (int y = 0; y < 1500; y += 37)
    for (int x = (y * 7) % 50; x < 2000; x += 61) scattered.push_back({x, y, 9, 13});
  cairo_region_t* area = regionOf(scattered);
  const auto boxes = costedBoxes(area, 2000, 8);
  EXPECT_LE(static_cast<int>(boxes.size()), 8);
  EXPECT_FALSE(boxes.empty());
  cairo_region_t* covered = regionOf(boxes);
  cairo_region_subtract(area, covered);
  EXPECT_TRUE(cairo_region_is_empty(area));
  cairo_region_destroy(covered);
  cairo_region_destroy(area);
}

}  // namespace
}  // namespace engine
