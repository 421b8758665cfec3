#include "engine/automation/TreeDump.h"

#include <cstdio>

#include "engine/display/Group.h"
#include "engine/json/JsonValue.h"

namespace engine {

namespace {

std::string num(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string boundsJson(const Bounds& b) {
  return "[" + num(b.xMin) + "," + num(b.yMin) + "," + num(b.width()) + "," + num(b.height()) + "]";
}

const char* kindName(ObjectKind k) {
  switch (k) {
    case ObjectKind::Group:
      return "group";
    case ObjectKind::Rect:
      return "rect";
    case ObjectKind::Image:
      return "image";
    case ObjectKind::Text:
      return "text";
  }
  return "object";
}

void writeObject(const DisplayObject& o, const Finder& finder, std::string& out) {
  out += "{\"kind\":\"";
  out += kindName(o.kind());
  out += "\"";
  if (!o.name.empty()) out += ",\"name\":" + Native::quote(o.name);
  if (o.kind() == ObjectKind::Text) {
    out += ",\"text\":" + Native::quote(static_cast<const Text&>(o).text());
  }
  if (o.kind() == ObjectKind::Image) {
    out += ",\"file\":" + Native::quote(static_cast<const Image&>(o).file());
  }
  out += ",\"bounds\":" + boundsJson(o.contentBounds());
  out += ",\"alpha\":" + num(o.alpha());
  const bool shown = o.kind() == ObjectKind::Group ? o.effectivelyVisible() : finder.isShown(o);
  out += std::string(",\"visible\":") + (shown ? "true" : "false");
  if (o.kind() == ObjectKind::Group) {
    out += ",\"children\":[";
    bool first = true;
    for (const auto& c : static_cast<const Group&>(o).children()) {
      if (!first) out += ",";
      first = false;
      writeObject(*c, finder, out);
    }
    out += "]";
  }
  out += "}";
}

// A native view as the platform log shows it, with its markers, and for a map what the user
// did with it: the region shown, the pins' heads and the open callout.
void writeNativeView(const NativeView& v, std::string& out) {
  const bool web = v.kind == NativeViewKind::Web;
  out += "{\"id\":" + std::to_string(v.id) + ",\"kind\":\"" + (web ? "web" : "map") + "\"";
  if (web) out += ",\"url\":" + Native::quote(v.url);
  out += ",\"bounds\":" + boundsJson(v.bounds) + ",\"alpha\":" + num(v.alpha);
  if (web) {
    out += "}";
    return;
  }
  out += ",\"userLocation\":" + std::string(v.showsUserLocation ? "true" : "false") +
         ",\"region\":[" + shortestNumberText(v.region.centre.latitude) + "," +
         shortestNumberText(v.region.centre.longitude) + "," +
         shortestNumberText(v.region.latitudeSpan) + "," +
         shortestNumberText(v.region.longitudeSpan) + "],\"markers\":[";
  for (std::size_t i = 0; i < v.markers.size(); ++i) {
    const MapMarker& m = v.markers[i];
    if (i) out += ",";
    out += "{\"latitude\":" + shortestNumberText(m.latitude) +
           ",\"longitude\":" + shortestNumberText(m.longitude) +
           ",\"title\":" + Native::quote(m.title) + ",\"subtitle\":" + Native::quote(m.subtitle) +
           "}";
  }
  // Where each marker's pin head is drawn (spread apart where pins crowd), which a script taps
  // to open its callout; and the marker whose callout is open.
  out += "],\"pins\":[";
  const std::vector<PinSpot> pins = mapPins(v);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    if (i) out += ",";
    out += "[" + num(pins[i].head.x) + "," + num(pins[i].head.y) + "]";
  }
  out += "]";
  if (v.callout) out += ",\"callout\":" + std::to_string(*v.callout);
  out += "}";
}

}  // namespace

std::string dumpTree(Display& display, const Native& native) {
  Finder finder(display, &native);
  std::string out = "{\"screen\":" + boundsJson(finder.screen()) + ",\"stage\":";
  writeObject(*display.stage(), finder, out);
  out += ",\"alerts\":[";
  bool first = true;
  for (const Alert& a : native.openAlerts()) {
    if (!first) out += ",";
    first = false;
    out += "{\"title\":" + Native::quote(a.title) + ",\"message\":" + Native::quote(a.message) +
           ",\"buttons\":[";
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
      if (i) out += ",";
      out += Native::quote(a.buttons[i]);
    }
    out += "]}";
  }
  out += "],\"nativeViews\":[";
  first = true;
  for (const NativeView& v : native.views()) {
    if (!first) out += ",";
    first = false;
    writeNativeView(v, out);
  }
  out += "]}";
  return out;
}

}  // namespace engine
