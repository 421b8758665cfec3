// The shared segments a window's frames go through: a segment the server still reads is never
// written, and one written again after some frames takes every pixel painted since it was last
// written, so that what the server reads from it is the whole current frame.

#include <cairo.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/window/SegmentRing.h"

namespace engine {
namespace {

// A one-row screen of cells: a frame paints some of them, a segment holds a copy of the row.
constexpr int kCells = 12;
using Row = std::vector<int>;

struct Frame {
  int from, to;  // the cells painted, [from, to)
};

struct Case {
  const char* what;
  int segments;
  std::vector<Frame> frames;
  // After each frame, how many of the sends still unanswered the server answers (oldest first).
  std::vector<int> answers;
};

// Copies what `ring` says segment `s` lacks from `back` into `segment`.
void copyStale(const SegmentRing& ring, int s, const Row& back, Row& segment) {
  const cairo_region_t* stale = ring.stale(s);
  for (int i = 0; i < cairo_region_num_rectangles(stale); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(stale, i, &r);
    for (int x = r.x; x < r.x + r.width; ++x) segment[static_cast<std::size_t>(x)] = back[x];
  }
}

TEST(SegmentRing, NeverWritesASegmentTheServerReadsAndKeepsEachWhole) {
  const std::vector<Case> cases = {
      {"answered at once: one segment serves", 2, {{0, 12}, {2, 4}, {3, 9}, {0, 1}}, {1, 1, 1, 1}},
      {"answered one frame late: the two take turns",
       2,
       {{0, 12}, {2, 4}, {3, 9}, {0, 1}, {10, 12}, {5, 6}},
       {0, 1, 1, 1, 1, 1}},
      {"never answered in time: every frame waits",
       2,
       {{0, 12}, {1, 2}, {4, 8}, {7, 11}, {0, 3}},
       {0, 0, 0, 0, 0}},
      {"three segments, answers in bursts",
       3,
       {{0, 12}, {0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}, {1, 11}},
       {0, 0, 3, 0, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SegmentRing ring(c.segments);
    // Nothing is in the segments at first.
    ring.changed(cairo_rectangle_int_t{0, 0, kCells, 1});
    Row back(kCells, 0);
    std::vector<Row> segments(static_cast<std::size_t>(c.segments), Row(kCells, -1));
    // What the server is reading: the segment and the row it held when it was sent.
    struct Reading {
      int segment;
      Row sent;
    };
    std::deque<Reading> reading;
    auto answer = [&] {
      ASSERT_FALSE(reading.empty());
      const Reading r = reading.front();
      reading.pop_front();
      EXPECT_EQ(segments[static_cast<std::size_t>(r.segment)], r.sent)
          << "segment " << r.segment << " was written while the server read it";
      ring.completed(r.segment);
    };
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      const Frame& fr = c.frames[f];
      for (int x = fr.from; x < fr.to; ++x) back[static_cast<std::size_t>(x)] = 100 + int(f);
      // As the window gives it: the area a frame painted.
      const cairo_rectangle_int_t painted{fr.from, 0, fr.to - fr.from, 1};
      cairo_region_t* area = cairo_region_create_rectangle(&painted);
      ring.changed(area);
      cairo_region_destroy(area);
      int s = ring.freeSegment();
      // Every segment being read: the window waits for the oldest answer.
      while (s < 0) {
        EXPECT_EQ(reading.size(), static_cast<std::size_t>(c.segments));
        answer();
        s = ring.freeSegment();
      }
      ASSERT_FALSE(ring.busy(s));
      for (const Reading& r : reading) ASSERT_NE(r.segment, s);
      copyStale(ring, s, back, segments[static_cast<std::size_t>(s)]);
      EXPECT_EQ(segments[static_cast<std::size_t>(s)], back) << "segment " << s << " not whole";
      ring.sent(s);
      EXPECT_TRUE(ring.busy(s));
      EXPECT_TRUE(cairo_region_is_empty(ring.stale(s)));
      reading.push_back({s, segments[static_cast<std::size_t>(s)]});
      for (int a = 0; a < c.answers[f]; ++a) answer();
    }
    while (!reading.empty()) answer();
    EXPECT_FALSE(ring.anyBusy());
  }
}

TEST(SegmentRing, PrefersTheFreeSegmentSentLast) {
  // The one sent last lacks only what was painted since; an older one lacks more.
  SegmentRing ring(3);
  ring.changed(cairo_rectangle_int_t{0, 0, kCells, 1});
  EXPECT_EQ(ring.freeSegment(), 0) << "none sent yet: the first";
  ring.sent(0);
  ring.sent(ring.freeSegment());  // 1
  ring.sent(ring.freeSegment());  // 2
  EXPECT_EQ(ring.freeSegment(), -1);
  ring.completed(0);
  ring.completed(2);
  ring.changed(cairo_rectangle_int_t{3, 0, 2, 1});
  ASSERT_EQ(ring.freeSegment(), 2);
  cairo_rectangle_int_t e;
  cairo_region_get_extents(ring.stale(2), &e);
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.width, 2);
  EXPECT_EQ(cairo_region_num_rectangles(ring.stale(0)), 1);
  cairo_region_get_extents(ring.stale(0), &e);
  EXPECT_EQ(e.x, 3) << "segment 0 lacks what was painted after it was sent";
}

// A segment brought up to date only where a frame is put: what is put from it is the current
// frame, and what it still lacks elsewhere is taken by the frame that puts it later.
TEST(SegmentRing, ASegmentSentInPartKeepsWhatItLacksElsewhere) {
  SegmentRing ring(2);
  ring.changed(cairo_rectangle_int_t{0, 0, kCells, 1});
  Row back(kCells, 0);
  std::vector<Row> segments(2, Row(kCells, -1));
  // Each frame paints and puts cells [from, to); the server answers every frame at once.
  const std::vector<Frame> frames = {{0, 12}, {2, 5}, {4, 9}, {8, 12}, {0, 3}, {1, 11}};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Frame& fr = frames[f];
    for (int x = fr.from; x < fr.to; ++x) back[static_cast<std::size_t>(x)] = 100 + int(f);
    const cairo_rectangle_int_t put{fr.from, 0, fr.to - fr.from, 1};
    cairo_region_t* area = cairo_region_create_rectangle(&put);
    ring.changed(area);
    // Frames alternate between the segments, as when the server answers a frame late.
    const int s = static_cast<int>(f % 2);
    ASSERT_FALSE(ring.busy(s));
    // Only the stale cells inside what is put are copied.
    cairo_region_t* copy = cairo_region_copy(ring.stale(s));
    cairo_region_intersect(copy, area);
    Row& seg = segments[static_cast<std::size_t>(s)];
    for (int i = 0; i < cairo_region_num_rectangles(copy); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(copy, i, &r);
      for (int x = r.x; x < r.x + r.width; ++x) seg[static_cast<std::size_t>(x)] = back[x];
    }
    cairo_region_destroy(copy);
    for (int x = fr.from; x < fr.to; ++x) {
      EXPECT_EQ(seg[static_cast<std::size_t>(x)], back[static_cast<std::size_t>(x)])
          << "cell " << x << " put from segment " << s << " is not the current frame's";
    }
    ring.sentPart(s, area);
    EXPECT_TRUE(ring.busy(s));
    // What it lacks is exactly where it differs from the current frame.
    for (int x = 0; x < kCells; ++x) {
      const bool lacks = cairo_region_contains_point(ring.stale(s), x, 0) != 0;
      EXPECT_EQ(lacks, seg[static_cast<std::size_t>(x)] != back[static_cast<std::size_t>(x)])
          << "cell " << x << " of segment " << s;
    }
    ring.completed(s);
    cairo_region_destroy(area);
  }
}

}  // namespace
}  // namespace engine
