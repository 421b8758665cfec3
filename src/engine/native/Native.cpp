#include "engine/native/Native.h"

#include "engine/display/Group.h"
#include "engine/json/Json.h"
#include "engine/geo/MapProjection.h"
#include "engine/native/MailtoAddress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
std::string buttonsJson(const std::vector<std::string>& buttons) {
  std::string out = "[";
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (i) out += ",";
    out += Native::quote(buttons[i]);
  }
  return out + "]";
}
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
// Coordinates keep every digit they came with: a marker must land where it was put.
std::string degrees(double v) { return shortestNumberText(v); }
std::string boundsJson(const Bounds& b) {
  return "[" + num(b.xMin) + "," + num(b.yMin) + "," + num(b.width()) + "," + num(b.height()) + "]";
}
}  // namespace

Native::Native(Runtime& runtime) : runtime_(runtime) {
  frameListener_ = runtime_.addFrameListener([this](Ms) { followAnchors(); });
}

Native::~Native() { runtime_.removeFrameListener(frameListener_); }

std::string Native::quote(const std::string& s) { return encodeJsonString(s); }

AlertId Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                          std::function<void(int)> onAnswer) {
  const AlertId id = nextAlert_++;
  record("{\"request\":\"alert\",\"title\":" + quote(title) + ",\"message\":" + quote(message) +
         ",\"buttons\":" + buttonsJson(buttons) + "}");
  alerts_.push_back(
      Alert{id, std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
  alertsChanged();
  return id;
}

void Native::cancelAlert(AlertId id) {
  std::erase_if(alerts_, [id](const Alert& a) { return a.id == id; });
  alertsChanged();
}

bool Native::answer(const std::string& button) {
  if (alerts_.empty()) return false;
  const auto& b = alerts_.back().buttons;
  // An alert made without buttons shows the platform's one default button.
  if (b.empty()) return button == kDefaultButton && answerIndex(0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (b[i] == button) return answerIndex(static_cast<int>(i));
  }
  return false;
}

bool Native::answerIndex(int index) {
  if (alerts_.empty()) return false;
  Alert a = std::move(alerts_.back());
  const int count = a.buttons.empty() ? 1 : static_cast<int>(a.buttons.size());
  if (index < 0 || index >= count) {
    alerts_.back() = std::move(a);
    return false;
  }
  alerts_.pop_back();
  const std::string label =
      a.buttons.empty() ? kDefaultButton : a.buttons[static_cast<std::size_t>(index)];
  record("{\"request\":\"alertAnswered\",\"title\":" + quote(a.title) +
         ",\"button\":" + quote(label) + "}");
  alertsChanged();
  if (a.onAnswer) {
    runtime_.post([fn = std::move(a.onAnswer), index] { fn(index); });
  }
  return true;
}

void Native::setActivityIndicator(bool on) {
  if (on != activity_)
    record(std::string("{\"request\":\"activityIndicator\",\"on\":") + (on ? "true" : "false") +
           "}");
  activity_ = on;
}

void Native::setStatusBar(StatusBar mode) {
  static const char* names[] = {"default", "hidden", "translucent", "dark"};
  statusBar_ = mode;
  record(std::string("{\"request\":\"statusBar\",\"mode\":\"") + names[static_cast<int>(mode)] +
         "\"}");
}

void Native::openUrl(const std::string& url) {
  record("{\"request\":\"openURL\",\"url\":" + quote(url) + "}");
  platformOpenUrl(url);
}

void Native::showWebPopup(const std::string& url, const Bounds& area) {
  popup_ = url;
  record("{\"request\":\"webPopup\",\"url\":" + quote(url) + ",\"bounds\":" + boundsJson(area) +
         "}");
  platformOpenUrl(url);
}

void Native::hideWebPopup() {
  if (popup_) record("{\"request\":\"webPopupClosed\"}");
  popup_.reset();
}

namespace {
const char* mapTypeName(MapType t) {
  switch (t) {
    case MapType::Satellite:
      return "satellite";
    case MapType::Hybrid:
      return "hybrid";
    case MapType::Normal:
      break;
  }
  return "normal";
}
}  // namespace

NativeView* Native::findView(NativeViewId id, std::optional<NativeViewKind> kind) {
  for (NativeView& v : views_) {
    if (v.id == id) return (!kind || v.kind == *kind) ? &v : nullptr;
  }
  return nullptr;
}

const NativeView* Native::view(NativeViewId id) const {
  for (const NativeView& v : views_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

const NativeView* Native::viewAt(double x, double y) const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
    if (it->alpha > 0 && it->bounds.contains(x, y)) return &*it;
  }
  return nullptr;
}

NativeViewId Native::addView(NativeView v, std::string creation) {
  v.id = nextView_++;
  v.alpha = std::clamp(v.alpha, 0.0, 1.0);
  record("{\"request\":" + creation + ",\"id\":" + std::to_string(v.id) +
         (v.kind == NativeViewKind::Web ? ",\"url\":" + quote(v.url) : std::string()) +
         ",\"bounds\":" + boundsJson(v.bounds) + ",\"alpha\":" + num(v.alpha) +
         (v.notes.empty() ? std::string() : ",\"notes\":" + buttonsJson(v.notes)) + "}");
  const NativeViewId id = v.id;
  views_.push_back(std::move(v));
  viewsChanged();
  return id;
}

NativeViewId Native::createWebView(const std::string& url, const Bounds& area, double alpha,
                                   std::vector<std::string> notes) {
  NativeView v;
  v.kind = NativeViewKind::Web;
  v.url = url;
  v.bounds = area;
  v.alpha = alpha;
  v.notes = std::move(notes);
  return addView(std::move(v), "\"webView\"");
}

NativeViewId Native::createMapView(const Bounds& area, double alpha) {
  NativeView v;
  v.kind = NativeViewKind::Map;
  v.bounds = area;
  v.alpha = alpha;
  return addView(std::move(v), "\"mapView\"");
}

namespace {
std::string viewRequest(const NativeView& v, const char* what) {
  return std::string("{\"request\":\"") + (v.kind == NativeViewKind::Web ? "webView" : "mapView") +
         what + "\",\"id\":" + std::to_string(v.id);
}
}  // namespace

void Native::placeView(NativeView& v, const Bounds& area, double alpha) {
  alpha = std::clamp(alpha, 0.0, 1.0);
  const bool moved = area.xMin != v.bounds.xMin || area.yMin != v.bounds.yMin ||
                     area.xMax != v.bounds.xMax || area.yMax != v.bounds.yMax;
  const bool faded = alpha != v.alpha;
  if (moved) {
    v.bounds = area;
    record(viewRequest(v, "Bounds") + ",\"bounds\":" + boundsJson(area) + "}");
  }
  if (faded) {
    v.alpha = alpha;
    record(viewRequest(v, "Alpha") + ",\"alpha\":" + num(alpha) + "}");
  }
  if (moved || faded) {
    runtime_.noteChange();
    viewsChanged();
  }
}

void Native::setViewBounds(NativeViewId id, const Bounds& area) {
  if (NativeView* v = findView(id)) placeView(*v, area, v->alpha);
}

void Native::setViewAlpha(NativeViewId id, double alpha) {
  if (NativeView* v = findView(id)) placeView(*v, v->bounds, alpha);
}

void Native::followObject(NativeViewId id, const ObjectPtr& anchor) {
  if (!findView(id)) return;
  if (!anchor) {
    anchors_.erase(id);
    return;
  }
  anchors_[id] = anchor;
  followAnchors();
}

void Native::followAnchors() {
  for (auto it = anchors_.begin(); it != anchors_.end();) {
    const ObjectPtr anchor = it->second.lock();
    NativeView* v = findView(it->first);
    if (!anchor || anchor->removed() || !v) {
      it = anchors_.erase(it);
      continue;
    }
    double alpha = 1;
    for (const DisplayObject* o = anchor.get(); o != nullptr; o = o->parent()) alpha *= o->alpha();
    placeView(*v, anchor->contentBounds(), alpha);
    ++it;
  }
}

void Native::removeView(NativeViewId id) {
  const auto it =
      std::find_if(views_.begin(), views_.end(), [id](const NativeView& v) { return v.id == id; });
  if (it == views_.end()) return;
  record(viewRequest(*it, "Removed") + "}");
  views_.erase(it);
  anchors_.erase(id);
  runtime_.noteChange();
  viewsChanged();
}

void Native::setMapType(NativeViewId id, MapType type) {
  NativeView* v = findView(id, NativeViewKind::Map);
  if (!v) return;
  v->mapType = type;
  record("{\"request\":\"mapType\",\"id\":" + std::to_string(id) + ",\"type\":\"" +
         mapTypeName(type) + "\"}");
  viewsChanged();
}

void Native::setShowsUserLocation(NativeViewId id, bool on) {
  NativeView* v = findView(id, NativeViewKind::Map);
  if (!v) return;
  v->showsUserLocation = on;
  record("{\"request\":\"mapUserLocation\",\"id\":" + std::to_string(id) +
         ",\"on\":" + (on ? "true" : "false") + "}");
  viewsChanged();
}

void Native::setMapRegion(NativeViewId id, const MapRegion& region) {
  NativeView* v = findView(id, NativeViewKind::Map);
  if (!v) return;
  v->region = region;
  record("{\"request\":\"mapRegion\",\"id\":" + std::to_string(id) + ",\"latitude\":" +
         degrees(region.centre.latitude) + ",\"longitude\":" + degrees(region.centre.longitude) +
         ",\"latitudeSpan\":" + degrees(region.latitudeSpan) +
         ",\"longitudeSpan\":" + degrees(region.longitudeSpan) + "}");
  runtime_.noteChange();
  viewsChanged();
}

void Native::setMapCentre(NativeViewId id, const GeoPoint& centre) {
  NativeView* v = findView(id, NativeViewKind::Map);
  if (!v) return;
  v->region.centre = centre;
  record("{\"request\":\"mapCentre\",\"id\":" + std::to_string(id) + ",\"latitude\":" +
         degrees(centre.latitude) + ",\"longitude\":" + degrees(centre.longitude) + "}");
  runtime_.noteChange();
  viewsChanged();
}

void Native::addMapMarker(NativeViewId id, const MapMarker& m) {
  NativeView* v = findView(id, NativeViewKind::Map);
  if (!v) return;
  v->markers.push_back(m);
  record("{\"request\":\"mapMarker\",\"id\":" + std::to_string(id) +
         ",\"latitude\":" + degrees(m.latitude) + ",\"longitude\":" + degrees(m.longitude) +
         ",\"title\":" + quote(m.title) + ",\"subtitle\":" + quote(m.subtitle) + "}");
  runtime_.noteChange();
  viewsChanged();
}

void Native::showMailComposer(const std::string& to, const std::string& subject,
                              const std::string& body, bool isHtml) {
  record("{\"request\":\"mailComposer\",\"to\":" + quote(to) + ",\"subject\":" + quote(subject) +
         ",\"body\":" + quote(body) + ",\"isBodyHtml\":" + (isHtml ? "true" : "false") + "}");
  // Where there is no composer of the platform's own, the desktop's mail program takes it.
  platformOpenUrl(mailtoAddress(to, subject, body));
}

void Native::showSocialComposer(const std::string& service, const std::string& message,
                                const std::string& url, const std::string& webFallback) {
  record("{\"request\":\"socialComposer\",\"service\":" + quote(service) +
         ",\"message\":" + quote(message) + ",\"url\":" + quote(url) + "}");
  if (!webFallback.empty()) platformOpenUrl(webFallback);
}

void Native::playedSound(const std::string& file, int channel, double volume) {
  record("{\"request\":\"sound\",\"file\":" + quote(file) +
         ",\"channel\":" + std::to_string(channel) + ",\"volume\":" + num(volume) + "}");
}

}  // namespace engine

namespace engine {

void Native::showRegion(NativeView& v, const MapRegion& region) {
  v.region = region;
  runtime_.noteChange();
  viewsChanged();
}

bool Native::touchMap(TouchPhase phase, double x, double y, std::uint64_t finger) {
  if (phase == TouchPhase::Began) {
    const NativeView* v = viewAt(x, y);
    if (!v || v->kind != NativeViewKind::Map) return false;
    mapFinger_ = MapFinger{v->id, finger, x, y, x, y, false};
    return true;
  }
  if (mapFinger_.map == 0 || finger != mapFinger_.finger) return false;
  NativeView* v = findView(mapFinger_.map, NativeViewKind::Map);
  if (std::hypot(x - mapFinger_.startX, y - mapFinger_.startY) > kMapTapSlop) {
    mapFinger_.wandered = true;
  }
  // Once the finger has wandered the map follows it from where it went down.
  if (v && mapFinger_.wandered && phase != TouchPhase::Cancelled) {
    const double dx = x - mapFinger_.lastX, dy = y - mapFinger_.lastY;
    if (dx != 0 || dy != 0) showRegion(*v, pannedRegion(v->region, v->bounds, dx, dy));
    mapFinger_.lastX = x;
    mapFinger_.lastY = y;
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    const bool tap = phase == TouchPhase::Ended && !mapFinger_.wandered;
    mapFinger_ = MapFinger{};
    if (v && tap) {
      const auto pin = pinAt(mapPins(*v), x, y);
      if (pin != v->callout) {
        v->callout = pin;
        runtime_.noteChange();
        viewsChanged();
      }
    }
  }
  return true;
}

bool Native::wheelMap(double x, double y, double dy) {
  const NativeView* at = viewAt(x, y);
  if (!at || at->kind != NativeViewKind::Map) return false;
  NativeView* v = findView(at->id);
  showRegion(*v, zoomedRegion(v->region, v->bounds, std::exp(dy / kWheelZoomPoints), x, y));
  return true;
}

bool Native::zoomMap(double x, double y, double factor) {
  const NativeView* at = viewAt(x, y);
  if (!at || at->kind != NativeViewKind::Map) {
    at = nullptr;
    for (auto it = views_.rbegin(); it != views_.rend() && !at; ++it) {
      if (it->kind == NativeViewKind::Map && it->alpha > 0) at = &*it;
    }
    if (!at) return false;
    x = (at->bounds.xMin + at->bounds.xMax) / 2;
    y = (at->bounds.yMin + at->bounds.yMax) / 2;
  }
  NativeView* v = findView(at->id);
  showRegion(*v, zoomedRegion(v->region, v->bounds, factor, x, y));
  return true;
}

std::vector<PinSpot> mapPins(const NativeView& map) {
  const MapProjection projection(map.region, map.bounds);
  std::vector<ScreenPoint> places;
  places.reserve(map.markers.size());
  for (const MapMarker& m : map.markers) places.push_back(projection.toScreen({m.latitude, m.longitude}));
  return layOutPins(places);
}

}  // namespace engine
