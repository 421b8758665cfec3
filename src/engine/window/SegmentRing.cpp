#include "engine/window/SegmentRing.h"

namespace engine {

SegmentRing::SegmentRing(int count) : segments_(static_cast<std::size_t>(count)) {
  for (Segment& s : segments_) s.stale = cairo_region_create();
}

SegmentRing::~SegmentRing() {
  for (Segment& s : segments_) cairo_region_destroy(s.stale);
}

void SegmentRing::changed(const cairo_region_t* area) {
  for (Segment& s : segments_) cairo_region_union(s.stale, area);
}

void SegmentRing::changed(const cairo_rectangle_int_t& rect) {
  for (Segment& s : segments_) cairo_region_union_rectangle(s.stale, &rect);
}

int SegmentRing::freeSegment() const {
  int best = -1;
  for (int i = 0; i < count(); ++i) {
    if (segments_[i].busy) continue;
    if (best < 0 || segments_[i].sentAt > segments_[best].sentAt) best = i;
  }
  return best;
}

void SegmentRing::sent(int i) {
  Segment& s = segments_[i];
  cairo_region_destroy(s.stale);
  s.stale = cairo_region_create();
  s.busy = true;
  s.sentAt = ++sends_;
}

void SegmentRing::sentPart(int i, const cairo_region_t* part) {
  Segment& s = segments_[i];
  cairo_region_subtract(s.stale, part);
  s.busy = true;
  s.sentAt = ++sends_;
}

bool SegmentRing::anyBusy() const {
  for (const Segment& s : segments_) {
    if (s.busy) return true;
  }
  return false;
}

}  // namespace engine
