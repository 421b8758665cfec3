#pragma once
// The map of Rudovi Veza notices, on a phone and on a tablet: a dark layer over the list area
// that swallows every touch, the engine's native map view over the same rectangle, and one
// marker for every notice with a postcode. The postcodes are looked up one after another, in list
// order, through the geocoder setting, in the background on the loop: a long list of notices
// sent all at once would queue at the service past the lookups' time limit and lose most of its
// markers (and a public geocoder asks for one request at a time). Each marker is added as its
// answer arrives, and an answer that finds nothing (unknown postcode, service down, a reply that is
// not JSON) costs only that marker.
//
// Whoever holds the map removes the native view before, or together with, the group: remove()
// takes the native view away at once and cancels every lookup still in flight, so that a late
// answer adds nothing. The destructor does the same but leaves the group to its owner, which may
// still be sliding it away.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "views/calendar/NoticeMarkers.h"
#include "engine/display/Group.h"
#include "engine/geo/Geocoder.h"
#include "engine/native/Native.h"
#include "rules/register/SyncResults.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class NoticeMap {
 public:
  // Builds the map over `area` (content points) in `parent`. `setCentre` also moves the centre
  // to the opening point after setting the region (the tablet does).
  NoticeMap(const ViewContext& app, engine::Group& parent, const engine::Bounds& area,
            const CategoryList& notices, bool setCentre);
  NoticeMap(const NoticeMap&) = delete;
  NoticeMap& operator=(const NoticeMap&) = delete;
  ~NoticeMap();

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  // The native map view; 0 once removed.
  [[nodiscard]] engine::NativeViewId mapView() const { return mapView_; }
  // Lookups at most in flight at once: one, each answer starting the next.
  static constexpr std::size_t kLookupsInFlight = 1;
  // Lookups still waiting for their answer, or for their turn.
  [[nodiscard]] std::size_t pendingLookups() const { return geocoder_.pending() + waiting_.size(); }

  // Removes the native map view and cancels the lookups; the group stays (its owner slides it
  // away or removes it). Harmless when done already.
  void removeNative();
  // Removes the native map view, then the group, at once.
  void remove();

 private:
  // Starts the next waiting lookup, if any.
  void lookUpNext();

  const ViewContext& app_;
  engine::Geocoder geocoder_;
  std::deque<NoticeMarker> waiting_;
  engine::GroupPtr group_;
  engine::NativeViewId mapView_ = 0;
};

}  // namespace brevio
