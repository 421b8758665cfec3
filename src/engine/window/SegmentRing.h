#pragma once
// Which of the window's shared image segments the next frame is copied into, and what each must
// take from the back buffer to hold the whole current frame. The display server reads a segment
// after we have sent it, on its own time: a segment is written again only once the server has
// said it is done with it. Every segment keeps the area it lacks (everything painted since it
// was last written), so that one reused after a few frames is brought fully up to date.
//
//   SegmentRing ring(2);
//   ring.changed(area);                 // what this frame painted
//   int s = ring.freeSegment();         // -1: wait for a completion, then ring.completed(s)
//   copy ring.stale(s) into segment s;  ring.sent(s);  ... put it, then later ring.completed(s)
//   (or copy only the stale part of what is put, and ring.sentPart(s, put))

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace engine {

class SegmentRing {
 public:
  explicit SegmentRing(int count);
  SegmentRing(const SegmentRing&) = delete;
  SegmentRing& operator=(const SegmentRing&) = delete;
  ~SegmentRing();

  [[nodiscard]] int count() const { return static_cast<int>(segments_.size()); }
  // Pixels of the back buffer changed: no segment holds them until it is next written.
  void changed(const cairo_region_t* area);
  void changed(const cairo_rectangle_int_t& rect);
  // A segment the server is not reading, the one sent last among them (it lacks the least), or
  // -1 when the server is reading every one.
  [[nodiscard]] int freeSegment() const;
  // What segment `i` lacks of the back buffer.
  [[nodiscard]] const cairo_region_t* stale(int i) const { return segments_[i].stale; }
  // Segment `i` was brought up to date and sent: the server reads it until completed(i).
  void sent(int i);
  // Segment `i` was brought up to date within `part` only, and that part sent: what it lacks
  // elsewhere it still lacks.
  void sentPart(int i, const cairo_region_t* part);
  void completed(int i) { segments_[i].busy = false; }
  [[nodiscard]] bool busy(int i) const { return segments_[i].busy; }
  [[nodiscard]] bool anyBusy() const;

 private:
  struct Segment {
    cairo_region_t* stale = nullptr;
    bool busy = false;
    std::uint64_t sentAt = 0;  // 0: never sent
  };
  std::vector<Segment> segments_;
  std::uint64_t sends_ = 0;
};

}  // namespace engine
