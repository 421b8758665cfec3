// Address lookups against loopback search servers: the first place's coordinate, nothing for
// every kind of bad answer, and no callback ever after a cancel or the geocoder's end.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geo/Geocoder.h"
#include "engine/net/Http.h"
#include "engine/runtime/Runtime.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

using nettest::HttpServer;
using nettest::pumpUntil;

class GeocoderTest : public ::testing::Test {
 protected:
  // Looks `query` up and pumps the loop until the callback ran.
  std::optional<GeoPoint> lookUp(Geocoder& g, const std::string& query) {
    bool called = false;
    std::optional<GeoPoint> got;
    g.lookUp(query, [&](std::optional<GeoPoint> p) {
      EXPECT_FALSE(called) << "a lookup answers once";
      called = true;
      got = p;
    });
    EXPECT_FALSE(called) << "the answer is an event of its own";
    EXPECT_TRUE(pumpUntil(rt, [&] { return called; })) << query;
    return got;
  }

  Runtime rt{ClockKind::Manual};
  Http http{rt, HttpOptions{Ms{2000}, Ms{5000}, 1u << 20}};
};

TEST_F(GeocoderTest, TheFirstPlaceOfAGoodAnswerIsTheCoordinate) {
  std::vector<std::string> asked;
  HttpServer server([&](httplib::Server& s) {
    s.Get("/search", [&](const httplib::Request& req, httplib::Response& res) {
      asked.push_back(req.get_param_value("q") + "|" + req.get_param_value("format"));
      res.set_content(R"([{"place_id":1,"lat":"53.4773","lon":"-2.2309","display_name":"M1 1AE"},)"
                      R"( {"place_id":2,"lat":"51.5","lon":"-0.12"}])",
                      "application/json");
    });
  });
  Geocoder g(http, server.url("/search"));
  const auto p = lookUp(g, "M1 1AE, UK");
  ASSERT_TRUE(p.has_value());
  EXPECT_DOUBLE_EQ(p->latitude, 53.4773);
  EXPECT_DOUBLE_EQ(p->longitude, -2.2309);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "M1 1AE, UK|json");
  EXPECT_EQ(g.pending(), 0u);
}

TEST_F(GeocoderTest, TheQueryIsPercentEncodedIntoTheSearchAddress) {
  EXPECT_EQ(Geocoder::searchUrl("http://h/search", "M1 1AE, UK"),
            "http://h/search?q=M1%201AE%2C%20UK&format=json");
  EXPECT_EQ(Geocoder::searchUrl("http://h/search?key=k", "a&b=c#d/e"),
            "http://h/search?key=k&q=a%26b%3Dc%23d%2Fe&format=json");
  EXPECT_EQ(Geocoder::searchUrl("http://h/search", "caf\xc3\xa9 ~x_y.z-"),
            "http://h/search?q=caf%C3%A9%20~x_y.z-&format=json");
}

TEST_F(GeocoderTest, BadAnswersGiveNoCoordinate) {
  struct Case {
    const char* query;
    int status;
    const char* body;
    bool found;
  };
  const Case cases[] = {
      {"numbers", 200, R"([{"lat":51.5,"lon":-0.12}])", true},
      {"unknown postcode", 200, "[]", false},
      {"not JSON", 200, "<html><body>Service Unavailable</body></html>", false},
      {"cut short", 200, R"([{"lat":"51.5","lon":)", false},
      {"an object", 200, R"({"lat":"51.5","lon":"-0.12"})", false},
      {"no lon", 200, R"([{"lat":"51.5"}])", false},
      {"lat not a number", 200, R"([{"lat":"north","lon":"-0.12"}])", false},
      {"lat with a tail", 200, R"([{"lat":"51.5x","lon":"-0.12"}])", false},
      {"lat empty", 200, R"([{"lat":"","lon":"-0.12"}])", false},
      {"lat null", 200, R"([{"lat":null,"lon":"-0.12"}])", false},
      {"off the Earth", 200, R"([{"lat":"91","lon":"-0.12"}])", false},
      {"not a place", 200, R"(["51.5,-0.12"])", false},
      {"refused", 403, R"([{"lat":"51.5","lon":"-0.12"}])", false},
      {"server error", 500, R"([{"lat":"51.5","lon":"-0.12"}])", false},
  };
  HttpServer server([&](httplib::Server& s) {
    s.Get("/search", [&](const httplib::Request& req, httplib::Response& res) {
      for (const Case& c : cases) {
        if (req.get_param_value("q") == c.query) {
          res.status = c.status;
          res.set_content(c.body, "application/json");
        }
      }
    });
  });
  Geocoder g(http, server.url("/search"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const auto p = lookUp(g, c.query);
    EXPECT_EQ(p.has_value(), c.found);
    if (p) {
      EXPECT_DOUBLE_EQ(p->latitude, 51.5);
      EXPECT_DOUBLE_EQ(p->longitude, -0.12);
    }
  }
}

TEST_F(GeocoderTest, AServerThatIsDownGivesNoCoordinate) {
  Geocoder g(http, "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/search");
  EXPECT_FALSE(lookUp(g, "M1 1AE, UK").has_value());
}

// A search server that holds every answer until the test lets it go.
class HeldServer {
 public:
  HeldServer()
      : released_(release_.get_future().share()), server_([this](httplib::Server& s) {
          s.Get("/search", [this](const httplib::Request&, httplib::Response& res) {
            ++arrived_;
            released_.wait();
            res.set_content(R"([{"lat":"53.48","lon":"-2.24"}])", "application/json");
          });
        }) {}
  HeldServer(const HeldServer&) = delete;
  HeldServer& operator=(const HeldServer&) = delete;
  ~HeldServer() { release(); }
  void release() {
    if (!released) release_.set_value();
    released = true;
  }
  [[nodiscard]] std::string url() const { return server_.url("/search"); }
  // How many requests the server holds.
  [[nodiscard]] int arrived() const { return arrived_; }

 private:
  std::atomic<int> arrived_{0};
  std::promise<void> release_;
  std::shared_future<void> released_;
  bool released = false;
  HttpServer server_;
};

TEST_F(GeocoderTest, ASlowAnswerToACancelledLookupNeverCallsBack) {
  HeldServer server;
  Geocoder g(http, server.url());
  int calls = 0;
  const GeocodeId slow = g.lookUp("M1 1AE, UK", [&](std::optional<GeoPoint>) { ++calls; });
  const GeocodeId other = g.lookUp("M4 5JD, UK", [&](std::optional<GeoPoint>) { ++calls; });
  // Engine time cannot move while a transfer is open (the manual clock lets the network finish
  // first), so the transfers are driven by hand until the server holds both requests.
  for (int i = 0; i < 1000000 && server.arrived() < 2; ++i) http.poll();
  ASSERT_EQ(server.arrived(), 2);
  EXPECT_EQ(g.pending(), 2u);
  g.cancel(slow);
  g.cancel(slow);  // twice is harmless
  EXPECT_EQ(g.pending(), 1u);
  g.cancelAll();
  EXPECT_EQ(g.pending(), 0u);
  EXPECT_EQ(http.inFlight(), 0u);
  server.release();
  rt.advance(Ms{500});
  EXPECT_EQ(calls, 0);
  g.cancel(other);  // finished or not, harmless
}

TEST_F(GeocoderTest, AnAnswerAlreadyQueuedIsDroppedWhenAnotherCallbackCancelsIt) {
  HttpServer server([](httplib::Server& s) {
    s.Get("/search", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"([{"lat":"53.48","lon":"-2.24"}])", "application/json");
    });
  });
  Geocoder g(http, server.url("/search"));
  // Both answers arrive in the same turn of the loop; whichever runs first cancels the other.
  GeocodeId a = 0, b = 0;
  int calls = 0;
  a = g.lookUp("one", [&](std::optional<GeoPoint> p) {
    ++calls;
    EXPECT_TRUE(p.has_value());
    g.cancel(b);
  });
  b = g.lookUp("two", [&](std::optional<GeoPoint> p) {
    ++calls;
    EXPECT_TRUE(p.has_value());
    g.cancel(a);
  });
  EXPECT_TRUE(pumpUntil(rt, [&] { return calls > 0; }));
  rt.advance(Ms{200});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(g.pending(), 0u);
}

TEST_F(GeocoderTest, AGeocoderDestroyedByACallbackOrByItsOwnerCallsNoMore) {
  HttpServer server([](httplib::Server& s) {
    s.Get("/search", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"([{"lat":"53.48","lon":"-2.24"}])", "application/json");
    });
  });
  {
    // The map closes from the first answer's callback.
    auto g = std::make_unique<Geocoder>(http, server.url("/search"));
    int calls = 0;
    for (const char* q : {"one", "two", "three"}) {
      g->lookUp(q, [&](std::optional<GeoPoint>) {
        ++calls;
        g.reset();
      });
    }
    EXPECT_TRUE(pumpUntil(rt, [&] { return calls > 0; }));
    rt.advance(Ms{200});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.inFlight(), 0u);
  }
  {
    // The owner goes while the lookups are in flight.
    int calls = 0;
    auto g = std::make_unique<Geocoder>(http, server.url("/search"));
    g->lookUp("one", [&](std::optional<GeoPoint>) { ++calls; });
    g->lookUp("two", [&](std::optional<GeoPoint>) { ++calls; });
    g.reset();
    EXPECT_EQ(http.inFlight(), 0u);
    rt.advance(Ms{200});
    EXPECT_EQ(calls, 0);
  }
}

}  // namespace
}  // namespace engine
