#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "engine/net/Reachability.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Ms;
using engine::Reachability;
using engine::ReachabilityNotice;
using nettest::SilentListener;

class ReachabilityTest : public ::testing::Test {
 protected:
  engine::ReachabilityListenerId listen(const std::string& host) {
    expectedHost = host;
    return reach.addListener(host, [this](const ReachabilityNotice& n) {
      EXPECT_EQ(n.host, expectedHost);
      notices.push_back(n.reachable);
    });
  }

  engine::Runtime rt{engine::ClockKind::Manual};
  Reachability reach{rt, engine::ReachabilityOptions{Ms{2000}, Ms{500}}};
  std::vector<bool> notices;
  std::string expectedHost;
};

TEST_F(ReachabilityTest, FirstNoticeSoonThenOnePerChange) {
  SilentListener server;
  const int port = server.port();
  listen("http://127.0.0.1:" + std::to_string(port));
  rt.advance(Ms{50});
  EXPECT_EQ(notices, (std::vector<bool>{true}));

  rt.advance(Ms{6000});  // probed three more times, nothing changed
  EXPECT_EQ(notices, (std::vector<bool>{true}));

  server.close();
  rt.advance(Ms{2100});
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
  rt.advance(Ms{4000});
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));

  ASSERT_TRUE(server.open(port));
  rt.advance(Ms{2100});
  EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));
}

TEST_F(ReachabilityTest, AHostThatRefusesIsUnreachableFromTheStart) {
  listen("127.0.0.1:" + std::to_string(nettest::closedPort()));
  rt.advance(Ms{50});
  EXPECT_EQ(notices, (std::vector<bool>{false}));
}

TEST_F(ReachabilityTest, AnUnreadableHostIsUnreachable) {
  listen("http://:80/");
  rt.advance(Ms{50});
  EXPECT_EQ(notices, (std::vector<bool>{false}));
}

TEST_F(ReachabilityTest, ARemovedListenerHearsNothingMore) {
  SilentListener server;
  const std::string host = "http://127.0.0.1:" + std::to_string(server.port());
  const auto id = listen(host);
  reach.removeListener(id);  // before its first notice is delivered
  EXPECT_FALSE(reach.hasListener(id));
  EXPECT_FALSE(reach.hasListener(host));
  rt.advance(Ms{50});
  server.close();
  rt.advance(Ms{5000});
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(reach.busy());
  reach.removeListener(id);  // a second removal is harmless
  reach.removeListener(0);
}

// Two callers on one host (the story feed and the news list): each hears its own first notice
// and every change, and one removing its listener never silences the other.
TEST_F(ReachabilityTest, ListenersOnOneHostAreRemovedOneByOne) {
  SilentListener server;
  const int port = server.port();
  const std::string host = "http://127.0.0.1:" + std::to_string(port);
  const auto first = listen(host);
  rt.advance(Ms{50});
  ASSERT_EQ(notices, (std::vector<bool>{true}));

  std::vector<bool> second;
  const auto secondId =
      reach.addListener(host, [&](const ReachabilityNotice& n) { second.push_back(n.reachable); });
  EXPECT_NE(secondId, first);
  rt.advance(Ms{50});
  EXPECT_EQ(second, (std::vector<bool>{true}));   // its own first notice
  EXPECT_EQ(notices, (std::vector<bool>{true}));  // nothing changed for the first

  server.close();
  rt.advance(Ms{2100});
  EXPECT_EQ(second, (std::vector<bool>{true, false}));
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));

  reach.removeListener(first);
  EXPECT_TRUE(reach.hasListener(host));
  ASSERT_TRUE(server.open(port));
  rt.advance(Ms{2100});
  EXPECT_EQ(second, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));

  // A listener added later starts with its own first notice too.
  std::vector<bool> third;
  const auto thirdId =
      reach.addListener(host, [&](const ReachabilityNotice& n) { third.push_back(n.reachable); });
  rt.advance(Ms{50});
  EXPECT_EQ(third, (std::vector<bool>{true}));
  server.close();
  rt.advance(Ms{2100});
  EXPECT_EQ(third, (std::vector<bool>{true, false}));
  EXPECT_EQ(second, (std::vector<bool>{true, false, true, false}));
  reach.removeListener(secondId);
  reach.removeListener(thirdId);
  EXPECT_FALSE(reach.hasListener(host));
}

TEST_F(ReachabilityTest, RemovingByIdLeavesAListenerAddedLater) {
  SilentListener server;
  const std::string host = "http://127.0.0.1:" + std::to_string(server.port());
  const std::uint64_t first = reach.addListener(host, [](const ReachabilityNotice&) {});
  std::vector<bool> second;
  const std::uint64_t replacing =
      reach.addListener(host, [&](const ReachabilityNotice& n) { second.push_back(n.reachable); });
  EXPECT_NE(first, replacing);
  reach.removeListener(first);
  EXPECT_TRUE(reach.hasListener(host)) << "the later listener stays";
  EXPECT_FALSE(reach.hasListener(first));
  rt.advance(Ms{50});
  EXPECT_EQ(second, (std::vector<bool>{true}));
  reach.removeListener(replacing);
  EXPECT_FALSE(reach.hasListener(host));
}

TEST_F(ReachabilityTest, ProbesOnlyWhileAListenerIsInstalled) {
  EXPECT_FALSE(reach.busy());
  rt.advance(Ms{5000});
  EXPECT_FALSE(reach.busy());
  EXPECT_TRUE(notices.empty());
}

TEST(ReachabilityEndpoint, ReadsHostsAndAddresses) {
  struct Case {
    std::string host;
    bool ok;
    std::string name;
    int port;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", true, "127.0.0.1", 8080},
      {"http://127.0.0.1:8080/brevio/api/all/limit/500", true, "127.0.0.1", 8080},
      {"https://example.org", true, "example.org", 443},
      {"http://example.org/path?q=1", true, "example.org", 80},
      {"example.org", true, "example.org", 80},
      {"localhost:9000", true, "localhost", 9000},
      {"http://user@host.example:81/", true, "host.example", 81},
      {"http://[::1]:8081/x", true, "::1", 8081},
      {"http://[::1]/x", true, "::1", 80},
      {"http://:80/", false, "", 0},
      {"http://host:0/", false, "", 0},
      {"http://host:70000/", false, "", 0},
      {"http://host:8o/", false, "", 0},
      {"http://[::1/", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto ep = Reachability::endpointOf(c.host);
    ASSERT_EQ(ep.has_value(), c.ok) << c.host;
    if (!ep) continue;
    EXPECT_EQ(ep->name, c.name) << c.host;
    EXPECT_EQ(ep->port, c.port) << c.host;
  }
}

}  // namespace
