// The phone's map of Rudovi Veza notices: markers from the address lookups only for the notices
// with postcodes, the native map removed on every way out, and lookups that fail, answer badly
// or answer after the map closed costing only their marker, and a long list of notices looked up
// a few at a time, so that none of them waits at the service past its time limit.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "PhoneScenario.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/geo/Geocoder.h"
#include "support/LoopbackServer.h"

namespace scenario {
namespace {

using brevio::BrevioDepth;
using testsupport::passed;

// Two notices at one postcode, one without a title, four without a usable postcode, one at a
// postcode the geocoder does not know, and a course whose postcode must not be marked.
const char* const kNotices = R"([
  {"id": "5101", "category": "f", "title": "First at M1", "published_date": "-3d",
   "regions": "10", "postcode": "M1 1AE"},
  {"id": "5102", "category": "f", "title": "Second at M1", "published_date": "-3d",
   "regions": "10", "postcode": "M1 1AE"},
  {"id": "5103", "category": "f", "published_date": "-3d", "regions": "10", "postcode": "M4 5JD"},
  {"id": "5104", "category": "f", "title": "No postcode", "published_date": "-3d",
   "regions": "10"},
  {"id": "5105", "category": "f", "title": "Postcode none", "published_date": "-3d",
   "regions": "10", "postcode": "none"},
  {"id": "5106", "category": "f", "title": "Postcode empty", "published_date": "-3d",
   "regions": "10", "postcode": ""},
  {"id": "5107", "category": "f", "title": "Unknown postcode", "published_date": "-3d",
   "regions": "10", "postcode": "ZZ9 9ZZ"},
  {"id": "2101", "category": "c", "title": "A course in Stockport", "published_date": "-3d",
   "event_date": "+5d", "regions": "10", "postcode": "SK4 1AA"}
])";

const char* const kPostcodes = R"([
  {"postcode": "M1 1AE", "lat": 53.4773, "lon": -2.2309},
  {"postcode": "M4 5JD", "lat": 53.484, "lon": -2.2362},
  {"postcode": "SK4 1AA", "lat": 53.4129, "lon": -2.1636}
])";

class Map : public PhoneScenario {
 protected:
  void openMap() {
    scene()->onTabPress("brevio");
    pump(300);
    ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
    ASSERT_TRUE(passed(t().tapImage("images/mapBtn@2.png")));
    ASSERT_EQ(scene()->brevioDepth(), BrevioDepth::Maps);
    ASSERT_NE(scene()->mapView(), nullptr);
  }
  // Lets the lookups answer.
  void settleLookups() {
    for (int i = 0; i < 100 && scene()->mapView() && scene()->mapView()->pendingLookups() > 0; ++i)
      pump(16);
    ASSERT_EQ(scene()->mapView()->pendingLookups(), 0u);
  }
  [[nodiscard]] const engine::NativeView* nativeMap() const {
    for (const auto& v : engine_->native().views())
      if (v.kind == engine::NativeViewKind::Map) return &v;
    return nullptr;
  }
  int groupsNamed(const std::string& name) {
    int n = 0;
    for (const auto& c : scene()->viewLayer().children()) n += c->name == name;
    return n;
  }
};

TEST_F(Map, TheWheelOverTheMapLeavesTheListBeneathWhereItWas) {
  launch(std::string(kNotices), kPostcodes);
  scene()->onTabPress("brevio");
  pump(300);
  ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
  const auto rows = t().finder().texts("First at M1");
  ASSERT_EQ(rows.size(), 1u);
  const auto row = rows[0].object->shared_from_this();
  const double top = row->contentBounds().yMin;
  ASSERT_TRUE(t().wheel(160, 300, -20)) << "the list itself scrolls";
  EXPECT_LT(row->contentBounds().yMin, top);
  ASSERT_TRUE(t().wheel(160, 300, 20));
  ASSERT_TRUE(passed(t().tapImage("images/mapBtn@2.png")));
  // The map takes the wheel to zoom; nothing beneath it moves.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(t().wheel(160, 300, -100)) << "the map zooms";
  EXPECT_DOUBLE_EQ(row->contentBounds().yMin, top);
}

TEST_F(Map, MarkersOnlyForTheNoticesWithPostcodes) {
  launch(std::string(kNotices), kPostcodes);
  openMap();
  settleLookups();
  const engine::NativeView* map = nativeMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->bounds.yMin, 72);
  EXPECT_EQ(map->bounds.height(), 358);
  EXPECT_TRUE(map->showsUserLocation);
  EXPECT_EQ(map->mapType, engine::MapType::Normal);
  EXPECT_DOUBLE_EQ(map->region.latitudeSpan, 0.85);
  EXPECT_DOUBLE_EQ(map->region.longitudeSpan, 0.85);
  // The lookups answer in any order; the markers are compared as a set of what they say.
  std::multiset<std::string> markers;
  for (const auto& m : map->markers) {
    EXPECT_EQ(m.subtitle, "Check me out in the list view for more information!");
    markers.insert(m.title + " @ " + std::to_string(m.latitude) + "," +
                   std::to_string(m.longitude));
  }
  EXPECT_EQ(markers, (std::multiset<std::string>{
                         "First at M1 @ 53.477300,-2.230900",
                         "Second at M1 @ 53.477300,-2.230900",
                         "No Title @ 53.484000,-2.236200",
                     }));
  EXPECT_EQ(logLines("\"mapMarker\""), 3) << "every marker is in the platform log";
  EXPECT_EQ(engine_->native().openAlerts().size(), 0u) << "an unknown postcode costs its marker";
}

TEST_F(Map, TheNativeMapIsRemovedFirstOnEveryWayOut) {
  launch(std::string(kNotices), kPostcodes);
  struct Case {
    const char* name;
    std::function<void()> leave;
    BrevioDepth depthAfter;
  };
  const Case cases[] = {
      {"the list toggle", [this] { (void)t().tapImage("images/listBtn@2.png"); },
       BrevioDepth::List},
      {"the list's back button", [this] { (void)t().tapImage("images/backBtn@2.png"); },
       BrevioDepth::Menu},
      {"another tab", [this] { scene()->onTabPress("about"); }, BrevioDepth::Maps},
      {"the brevio tab", [this] { scene()->onTabPress("brevio"); }, BrevioDepth::Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openMap();
    settleLookups();
    ASSERT_NE(nativeMap(), nullptr);
    ASSERT_EQ(nativeMap()->markers.size(), 3u) << "a new map gets all its markers again";
    const int removed = logLines("\"mapViewRemoved\"");
    c.leave();
    EXPECT_EQ(nativeMap(), nullptr) << "removed at once, before any slide";
    EXPECT_EQ(logLines("\"mapViewRemoved\""), removed + 1);
    EXPECT_EQ(scene()->mapView(), nullptr);
    pump(300);
    EXPECT_EQ(groupsNamed("mapGroup"), 0);
    EXPECT_EQ(scene()->brevioDepth(), c.depthAfter);
  }
  // The scene's clean-up, with a map shown: a rebuilt scene leaves no map behind.
  openMap();
  ASSERT_NE(nativeMap(), nullptr);
  app().mavrel().changeScene(brevio::kTitlePageScene);
  pump(1500);
  EXPECT_EQ(nativeMap(), nullptr);
  EXPECT_TRUE(engine_->native().views().empty());
}

// A search service that holds every answer until the test lets it go, and counts what it
// answered.
class HeldSearch {
 public:
  HeldSearch()
      : server_([this](httplib::Server& s) {
          s.Get("/search", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++asked_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            const std::string q = req.get_param_value("q");
            if (q.rfind("GOOD", 0) == 0) {
              res.set_content(R"([{"lat":"53.5","lon":"-2.2"}])", "application/json");
            } else if (q.rfind("EMPTY", 0) == 0) {
              res.set_content("[]", "application/json");
            } else if (q.rfind("DOWN", 0) == 0) {
              res.status = 503;
            } else {
              res.set_content("<html>not json</html>", "text/html");
            }
            ++answered_;
            changed_.notify_all();
          });
        }) {}
  ~HeldSearch() { release(); }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits up to `limit` for `n` requests to have come in.
  void waitAsked(int n, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return asked_ >= n; });
  }
  // Waits until `n` answers have been written (the service was released).
  void waitAnswered(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return answered_ >= n; });
  }
  int asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  int answered() {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  [[nodiscard]] std::string url() const { return server_.url("/search"); }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int asked_ = 0, answered_ = 0;
  bool released_ = false;
  nettest::HttpServer server_;
};

const char* const kLookups = R"([
  {"id": "5201", "category": "f", "title": "Good", "published_date": "-3d", "regions": "10",
   "postcode": "GOOD 1"},
  {"id": "5202", "category": "f", "title": "Empty", "published_date": "-3d", "regions": "10",
   "postcode": "EMPTY 1"},
  {"id": "5203", "category": "f", "title": "Down", "published_date": "-3d", "regions": "10",
   "postcode": "DOWN 1"},
  {"id": "5204", "category": "f", "title": "Not JSON", "published_date": "-3d", "regions": "10",
   "postcode": "HTML 1"}
])";

TEST_F(Map, BadAnswersCostOnlyTheirMarker) {
  HeldSearch search;
  search.release();
  geocoderAddress_ = search.url();
  launch(std::string(kLookups));
  openMap();
  settleLookups();
  EXPECT_EQ(search.answered(), 4);
  ASSERT_NE(nativeMap(), nullptr);
  ASSERT_EQ(nativeMap()->markers.size(), 1u);
  EXPECT_EQ(nativeMap()->markers[0].title, "Good");
  EXPECT_EQ(engine_->native().openAlerts().size(), 0u);
}

TEST_F(Map, ALookupAnsweredAfterTheMapClosedAddsNothing) {
  HeldSearch search;
  geocoderAddress_ = search.url();
  launch(std::string(kLookups));
  openMap();
  // Manual time waits for the network before it moves on, so the requests are sent by hand
  // while the service holds its answers.
  const int inFlight = static_cast<int>(brevio::NoticeMap::kLookupsInFlight);
  for (int i = 0; i < 400 && search.asked() < inFlight; ++i) {
    app().http().poll();
    search.waitAsked(inFlight, std::chrono::milliseconds(25));
  }
  ASSERT_EQ(search.asked(), inFlight) << "the first lookups reached the service";
  ASSERT_TRUE(passed(t().tapImage("images/listBtn@2.png")));
  EXPECT_EQ(nativeMap(), nullptr);
  EXPECT_FALSE(app().http().busy()) << "closing the map cancelled its lookups";
  search.release();
  search.waitAnswered(inFlight);
  pump(1000);
  EXPECT_EQ(logLines("\"mapMarker\""), 0) << "no marker after the map closed";
  EXPECT_EQ(search.asked(), inFlight) << "the lookups waiting their turn were never sent";
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::List);
  EXPECT_TRUE(t().shows("Good")) << "the list is there and answers";

  // The same service answering while a map is shown does give its marker.
  openMap();
  settleLookups();
  ASSERT_NE(nativeMap(), nullptr);
  EXPECT_EQ(nativeMap()->markers.size(), 1u);
}

// Twelve notices, each at a postcode the held service answers with a place.
std::string manyNotices() {
  std::string json = "[";
  for (int i = 0; i < 12; ++i) {
    if (i > 0) json += ",";
    json += R"({"id": ")" + std::to_string(5301 + i) + R"(", "category": "f", "title": "Notice )" +
            std::to_string(i + 1) +
            R"(", "published_date": "-3d", "regions": "10", "postcode": "GOOD )" +
            std::to_string(i + 1) + R"("})";
  }
  return json + "]";
}

TEST_F(Map, ALongListIsLookedUpInTurnAndGetsEveryMarker) {
  HeldSearch search;
  geocoderAddress_ = search.url();
  launch(manyNotices());
  openMap();
  const int inFlight = static_cast<int>(brevio::NoticeMap::kLookupsInFlight);
  // While the service holds its answers, the lookups it has been asked are all that may be in
  // flight; give the rest every chance to arrive too.
  for (int i = 0; i < 400 && search.asked() < inFlight; ++i) {
    app().http().poll();
    search.waitAsked(inFlight, std::chrono::milliseconds(25));
  }
  for (int i = 0; i < 10; ++i) {
    app().http().poll();
    search.waitAsked(inFlight + 1, std::chrono::milliseconds(10));
  }
  EXPECT_EQ(search.asked(), inFlight) << "one lookup in flight at a time";
  EXPECT_EQ(scene()->mapView()->pendingLookups(), 12u) << "the rest wait their turn";
  search.release();
  for (int i = 0; i < 400 && scene()->mapView()->pendingLookups() > 0; ++i) {
    app().http().poll();
    pump(16);
  }
  EXPECT_EQ(search.answered(), 12);
  ASSERT_NE(nativeMap(), nullptr);
  ASSERT_EQ(nativeMap()->markers.size(), 12u);
  std::set<std::string> titles;
  for (const auto& marker : nativeMap()->markers) titles.insert(marker.title);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(titles.count("Notice " + std::to_string(i)), 1u) << i;
}

// A geocoder that accepts and never answers: each lookup costs its limit in engine time, and a
// script's waits cost next to no real time (they once blocked for every lookup's whole limit).
TEST_F(Map, AGeocoderThatNeverAnswersCostsEngineTimeNotRealTime) {
  nettest::SilentListener search;
  geocoderAddress_ = search.url("/search");
  launch(manyNotices());
  openMap();
  std::ostringstream out;
  engine::ScriptDriver driver(t(), out);
  const auto realStart = std::chrono::steady_clock::now();
  EXPECT_TRUE(driver.runLine("wait 500")) << out.str();
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(2));
  EXPECT_EQ(scene()->mapView()->pendingLookups(), 12u) << "the first lookup is still in its limit";
  // Past the first lookup's limit: it ends without a marker and the next one is asked.
  const Ms limit = engine::Geocoder::defaultOptions().totalTimeout;
  EXPECT_TRUE(driver.runLine("wait " + std::to_string(limit.count()))) << out.str();
  EXPECT_EQ(scene()->mapView()->pendingLookups(), 11u);
  // All twelve run out their limits in turn.
  EXPECT_TRUE(driver.runLine("wait " + std::to_string(12 * limit.count()))) << out.str();
  EXPECT_EQ(scene()->mapView()->pendingLookups(), 0u);
  ASSERT_NE(nativeMap(), nullptr);
  EXPECT_TRUE(nativeMap()->markers.empty());
  EXPECT_EQ(driver.failures(), 0) << out.str();
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(4));
}

}  // namespace
}  // namespace scenario
