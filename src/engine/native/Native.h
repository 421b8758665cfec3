#pragma once
// Native services: alerts, the activity indicator, the status bar, addresses, web popups and
// views, the map view, the mail and social composers. Showing any of them returns at once; an
// alert's answer comes later as an event. Every request is recorded (the platform log), which is
// what the headless backend does instead of showing them; the window backend also shows them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Bounds.h"
#include "engine/display/DisplayObject.h"
#include "engine/geo/GeoPoint.h"
#include "engine/geo/PinLayout.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/Runtime.h"

namespace engine {

using AlertId = std::uint64_t;

struct Alert {
  AlertId id = 0;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  std::function<void(int)> onAnswer;  // index of the button pressed, from 0
};

enum class StatusBar { Default, Hidden, Translucent, Dark };

struct MapMarker {
  double latitude = 0, longitude = 0;
  std::string title, subtitle;
};

// Native views (web views and map views) stand over the app's display tree, the newest on top,
// until the code that made them removes them. They are named by id: an id stays valid until its
// view is removed, and every call with an unknown or removed id (or a map call on a web view)
// does nothing and records nothing, so a late callback cannot touch a newer view.
using NativeViewId = std::uint64_t;

enum class NativeViewKind { Web, Map };
enum class MapType { Normal, Satellite, Hybrid };

struct NativeView {
  NativeViewId id = 0;
  NativeViewKind kind = NativeViewKind::Web;
  Bounds bounds;  // content points
  double alpha = 1;
  // Web views: the page, and lines that a backend which cannot show pages shows in its place.
  std::string url;
  std::vector<std::string> notes;
  // Map views. A new map shows the whole world.
  MapType mapType = MapType::Normal;
  bool showsUserLocation = false;
  // The region shown: as the app set it, then as the user dragged and zoomed it.
  MapRegion region;
  std::vector<MapMarker> markers;  // in the order added; the last is drawn on top
  // The marker whose callout (title and subtitle) is open, if any.
  std::optional<std::size_t> callout;
};

class Native {
 public:
  explicit Native(Runtime& runtime);
  virtual ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Alerts: several can be open; the newest is on top.
  AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                    std::function<void(int)> onAnswer);
  void cancelAlert(AlertId id);
  [[nodiscard]] const std::vector<Alert>& openAlerts() const { return alerts_; }
  [[nodiscard]] const Alert* topAlert() const {
    return alerts_.empty() ? nullptr : &alerts_.back();
  }
  // The label of the one button an alert made without buttons shows.
  static constexpr const char* kDefaultButton = "OK";
  // Presses a button of the topmost alert by its label; false when there is no such button.
  // The alert closes at once and its answer is delivered after the current event.
  bool answer(const std::string& button);
  bool answerIndex(int index);

  void setActivityIndicator(bool on);
  [[nodiscard]] bool activityIndicator() const { return activity_; }
  void setStatusBar(StatusBar mode);
  [[nodiscard]] StatusBar statusBar() const { return statusBar_; }

  // Opens a web, "tel:" or "mailto:" address outside the app.
  void openUrl(const std::string& url);
  void showWebPopup(const std::string& url, const Bounds& area);
  void hideWebPopup();
  [[nodiscard]] const std::optional<std::string>& webPopup() const { return popup_; }

  // A web view loading `url` over `area`. `notes` are shown instead of the page where no page
  // can be shown (the window has no browser engine: it shows the address and the notes, and a
  // click opens the address in the desktop's browser).
  NativeViewId createWebView(const std::string& url, const Bounds& area, double alpha = 1,
                             std::vector<std::string> notes = {});
  // A map view over `area`: map type normal, no user location, the whole world shown.
  NativeViewId createMapView(const Bounds& area, double alpha = 1);
  // Moves or fades a view (either kind); alpha is clamped to [0, 1]. Recorded only on change.
  void setViewBounds(NativeViewId id, const Bounds& area);
  void setViewAlpha(NativeViewId id, double alpha);
  // From now on the view takes the place of `anchor` on screen (its content bounds) and the
  // product of the alphas of `anchor` and its parents, updated every frame, so a view slides
  // and fades with the group it is drawn in (the anchor's own visibility is not looked at: a
  // hidden rectangle serves). Once the anchor is removed or destroyed the view stays where it
  // was last put; it is still the caller's to remove. A null anchor stops the following.
  void followObject(NativeViewId id, const ObjectPtr& anchor);
  void removeView(NativeViewId id);

  void setMapType(NativeViewId id, MapType type);
  void setShowsUserLocation(NativeViewId id, bool on);
  // Shows the region at once (no animation); the view fits it to its own shape.
  void setMapRegion(NativeViewId id, const MapRegion& region);
  // Moves the centre, keeping the spans.
  void setMapCentre(NativeViewId id, const GeoPoint& centre);
  void addMapMarker(NativeViewId id, const MapMarker& marker);

  // The user's hand on the maps, as a platform's map view takes it, whichever backend delivers
  // it. A finger that goes down on a map is the map's until it lifts: dragging moves the map
  // with it; a tap on a pin opens the pin's callout, a tap elsewhere closes it. True when a map
  // took the touch (nothing beneath hears it).
  bool touchMap(TouchPhase phase, double x, double y, std::uint64_t finger);
  // The wheel over a map zooms it about the pointer (`dy` points down: in; up: out).
  bool wheelMap(double x, double y, double dy);
  // Zooms the map under (x, y), or else the topmost map, in by `factor` about (x, y) if it is on
  // the map and about its middle otherwise (the keyboard's + and -). False without a map.
  bool zoomMap(double x, double y, double factor);
  // How much one point of wheel zooms: a notch of 40 points is about a fifth.
  static constexpr double kWheelZoomPoints = 200;
  // How far a finger may wander and still tap.
  static constexpr double kMapTapSlop = 10;

  // The views in place, oldest first (drawn in that order).
  [[nodiscard]] const std::vector<NativeView>& views() const { return views_; }
  [[nodiscard]] const NativeView* view(NativeViewId id) const;
  // The topmost view under (x, y), or nullptr.
  [[nodiscard]] const NativeView* viewAt(double x, double y) const;
  // Mail composer with the given fields (any may be empty).
  void showMailComposer(const std::string& to, const std::string& subject, const std::string& body,
                        bool isHtml);
  // The system's social composer ("twitter", ...) with its message and address. A platform
  // without one opens `webFallback` (the service's own web page for the message) instead.
  void showSocialComposer(const std::string& service, const std::string& message,
                          const std::string& url, const std::string& webFallback = "");
  void playedSound(const std::string& file, int channel, double volume);

  // The platform log: one JSON object a line, in the order of the requests.
  [[nodiscard]] const std::vector<std::string>& log() const { return log_; }
  // A JSON string literal for `s` (quotes and escapes included).
  static std::string quote(const std::string& s);

 protected:
  // What a backend does beyond recording: the window opens addresses and draws alerts.
  virtual void platformOpenUrl(const std::string& url) { (void)url; }
  virtual void alertsChanged() {}
  // A view was made, changed or removed.
  virtual void viewsChanged() {}
  void record(std::string line) { log_.push_back(std::move(line)); }
  Runtime& runtime_;

 private:
  std::vector<Alert> alerts_;
  std::vector<std::string> log_;
  AlertId nextAlert_ = 1;
  bool activity_ = false;
  StatusBar statusBar_ = StatusBar::Default;
  std::optional<std::string> popup_;

  NativeView* findView(NativeViewId id, std::optional<NativeViewKind> kind = std::nullopt);
  NativeViewId addView(NativeView v, std::string creation);
  void placeView(NativeView& v, const Bounds& area, double alpha);
  void followAnchors();
  std::vector<NativeView> views_;
  std::map<NativeViewId, std::weak_ptr<DisplayObject>> anchors_;
  NativeViewId nextView_ = 1;
  ListenerId frameListener_ = 0;
  struct MapFinger {
    NativeViewId map = 0;
    std::uint64_t finger = 0;
    double startX = 0, startY = 0, lastX = 0, lastY = 0;
    bool wandered = false;
  } mapFinger_;
  void showRegion(NativeView& v, const MapRegion& region);
};

// Where the pins of `map` stand at the region it shows, one a marker, spread apart where they
// would cover one another.
[[nodiscard]] std::vector<PinSpot> mapPins(const NativeView& map);

}  // namespace engine
