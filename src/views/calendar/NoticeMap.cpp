#include "views/calendar/NoticeMap.h"

#include <string>

namespace brevio {

namespace {

constexpr engine::Color kDarkLayer{0, 0, 0, 0.6};

}  // namespace

NoticeMap::NoticeMap(const ViewContext& app, engine::Group& parent, const engine::Bounds& area,
                     const CategoryList& notices, bool setCentre)
    : app_(app), geocoder_(app.http(), app.settings().geocoderAddress) {
  auto& display = app.engine().display();
  auto& native = app.engine().native();
  group_ = display.newGroup(&parent);
  group_->name = "mapGroup";

  auto layer = display.newRect(group_.get(), area.width(), area.height(), kDarkLayer);
  layer->setAnchor(0, 0);
  layer->setX(area.xMin);
  layer->setY(area.yMin);
  layer->name = "mapLayer";
  // The list beneath must not answer while the map is shown.
  layer->addTouchListener([](const engine::TouchEvent&) { return true; });
  layer->addTapListener([](const engine::TapEvent&) { return true; });

  // In content points, through whatever scales the group's parents apply (the tablet's frame).
  mapView_ = native.createMapView(layer->contentBounds());
  native.setMapType(mapView_, engine::MapType::Normal);
  native.setShowsUserLocation(mapView_, true);
  const MapPoint& opening = app.settings().mapOpeningPoint;
  const engine::GeoPoint centre{opening.latitude, opening.longitude};
  native.setMapRegion(mapView_, engine::MapRegion{centre, opening.span, opening.span});
  if (setCentre) native.setMapCentre(mapView_, centre);
  // The map goes wherever its layer goes, should the group move.
  native.followObject(mapView_, layer);

  for (NoticeMarker& marker : noticeMarkers(notices)) waiting_.push_back(std::move(marker));
  for (std::size_t i = 0; i < kLookupsInFlight; ++i) lookUpNext();
}

NoticeMap::~NoticeMap() { removeNative(); }

void NoticeMap::lookUpNext() {
  if (waiting_.empty() || mapView_ == 0) return;
  NoticeMarker marker = std::move(waiting_.front());
  waiting_.pop_front();
  // The geocoder is a member: its callbacks never run once the map is gone.
  geocoder_.lookUp(marker.address,
                   [this, title = std::move(marker.title)](std::optional<engine::GeoPoint> place) {
                     if (place && mapView_ != 0) {
                       app_.engine().native().addMapMarker(
                           mapView_, engine::MapMarker{place->latitude, place->longitude, title,
                                                       std::string(kMarkerSubtitle)});
                     }
                     lookUpNext();
                   });
}

void NoticeMap::removeNative() {
  waiting_.clear();
  geocoder_.cancelAll();
  if (mapView_ == 0) return;
  app_.engine().native().removeView(mapView_);
  mapView_ = 0;
}

void NoticeMap::remove() {
  removeNative();
  if (group_) group_->removeSelf();
}

}  // namespace brevio
