#include "engine/window/AreaBoxes.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

long areaOf(const cairo_rectangle_int_t& r) { return static_cast<long>(r.width) * r.height; }

cairo_rectangle_int_t joined(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels joining `a` and `b` into one box adds to them.
long addedByJoining(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
  return areaOf(joined(a, b)) - areaOf(a) - areaOf(b);
}

// The box that adds fewest pixels taking `r` in, and how many it adds (the largest long when
// there is no box).
std::size_t cheapestBoxFor(const std::vector<cairo_rectangle_int_t>& boxes,
                           const cairo_rectangle_int_t& r, long* cost) {
  std::size_t into = 0;
  *cost = std::numeric_limits<long>::max();
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    if (const long c = addedByJoining(boxes[b], r); c < *cost) {
      *cost = c;
      into = b;
    }
  }
  return into;
}

// The two boxes that add fewest pixels joined, and how many they add.
void cheapestPair(const std::vector<cairo_rectangle_int_t>& boxes, std::size_t* a, std::size_t* b,
                  long* cost) {
  *a = 0;
  *b = 1;
  *cost = std::numeric_limits<long>::max();
  for (std::size_t p = 0; p < boxes.size(); ++p) {
    for (std::size_t q = p + 1; q < boxes.size(); ++q) {
      if (const long c = addedByJoining(boxes[p], boxes[q]); c < *cost) {
        *cost = c;
        *a = p;
        *b = q;
      }
    }
  }
}

}  // namespace

std::vector<cairo_rectangle_int_t> areaBoxes(const cairo_region_t* area, int most) {
  std::vector<cairo_rectangle_int_t> boxes;
  const int n = cairo_region_num_rectangles(area);
  if (n == 0 || most < 1) return boxes;
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area, i, &r);
    long intoCost = 0;
    const std::size_t into = cheapestBoxFor(boxes, r, &intoCost);
    if (static_cast<int>(boxes.size()) < most) {
      // A box of its own while there is room, unless taking it in costs nothing.
      if (intoCost <= 0) {
        boxes[into] = joined(boxes[into], r);
      } else {
        boxes.push_back(r);
      }
      continue;
    }
    // Full: take it into a box, or join the two boxes nearest each other and give it theirs.
    std::size_t a = 0, b = 0;
    long pairCost = 0;
    cheapestPair(boxes, &a, &b, &pairCost);
    if (pairCost < intoCost) {
      boxes[a] = joined(boxes[a], boxes[b]);
      boxes[b] = r;
    } else {
      boxes[into] = joined(boxes[into], r);
    }
  }
  return boxes;
}

namespace {

// `boxes` with every pair that `join` pixels or fewer would join made one, until none is.
void joinClose(std::vector<cairo_rectangle_int_t>& boxes, long join) {
  for (bool any = true; any;) {
    any = false;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        if (addedByJoining(boxes[a], boxes[b]) > join) continue;
        boxes[a] = joined(boxes[a], boxes[b]);
        boxes[b] = boxes.back();
        boxes.pop_back();
        any = true;
        b = a;  // box a grew: it may now join those before b
      }
    }
  }
}

// Gathers `rects`, taken in their order, as costedBoxes says.
std::vector<cairo_rectangle_int_t> gathered(const std::vector<cairo_rectangle_int_t>& rects,
                                            long walkPixels, int most) {
  std::vector<cairo_rectangle_int_t> boxes;
  // Each rectangle joins the box it adds fewest pixels to, when that is less than a box of its
  // own costs. Scattered rectangles are joined more readily once there are many boxes, so that
  // gathering them stays cheap.
  long join = walkPixels;
  const std::size_t many = static_cast<std::size_t>(most) * 4;
  for (const cairo_rectangle_int_t& r : rects) {
    long intoCost = 0;
    const std::size_t into = cheapestBoxFor(boxes, r, &intoCost);
    if (intoCost <= join) {
      boxes[into] = joined(boxes[into], r);
    } else {
      boxes.push_back(r);
      if (boxes.size() >= many) join = join * 2 + 1;
    }
  }
  // Grown boxes may now overlap or lie close; past `most`, the two that add fewest pixels
  // joined are joined, until few enough are left.
  joinClose(boxes, join);
  while (static_cast<int>(boxes.size()) > most) {
    std::size_t a = 0, b = 1;
    long cheapest = 0;
    cheapestPair(boxes, &a, &b, &cheapest);
    boxes[a] = joined(boxes[a], boxes[b]);
    boxes[b] = boxes.back();
    boxes.pop_back();
  }
  return boxes;
}

// What painting `boxes` costs, in pixels: theirs, and a walk each.
long paintCost(const std::vector<cairo_rectangle_int_t>& boxes, long walkPixels) {
  long cost = 0;
  for (const cairo_rectangle_int_t& b : boxes) cost += areaOf(b) + walkPixels;
  return cost;
}

}  // namespace

std::vector<cairo_rectangle_int_t> costedBoxes(const cairo_region_t* area, long walkPixels,
                                               int most) {
  const int n = cairo_region_num_rectangles(area);
  if (n == 0 || most < 1) return {};
  std::vector<cairo_rectangle_int_t> rects(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) cairo_region_get_rectangle(area, i, &rects[std::size_t(i)]);
  // Gathered band by band from the top (the region's order), two rectangles side by side on a
  // band join when the gap between them is cheap, and the boxes below follow: a slide's left
  // and right edges, one strip down each side of the screen, end in one box over the whole
  // width between. Gathered column by column from the left, the strips stay apart. The
  // cheaper of the two is painted.
  std::vector<cairo_rectangle_int_t> byBands = gathered(rects, walkPixels, most);
  std::stable_sort(rects.begin(), rects.end(),
                   [](const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
                     return a.x < b.x;
                   });
  std::vector<cairo_rectangle_int_t> byColumns = gathered(rects, walkPixels, most);
  return paintCost(byColumns, walkPixels) < paintCost(byBands, walkPixels) ? byColumns : byBands;
}

}  // namespace engine
