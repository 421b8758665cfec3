// The share menu's Facebook way end to end: the choice, the log-in, the Graph post to a
// loopback server and the alert that follows each outcome.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ShareFixture.h"
#include "support/LoopbackServer.h"

namespace {

constexpr const char* kToken = "EAAB-share-secret-987";

class FacebookShare : public ::testing::Test {
 protected:
  sharetest::ShareEngine e{sharetest::profile("iPhone", "iPhone OS", "6.1")};
  std::mutex mutex;
  std::vector<std::string> bodies, targets;

  void serve(const std::string& reply, int status = 200) {
    server = std::make_unique<nettest::HttpServer>([this, reply, status](httplib::Server& s) {
      s.Post(".*", [this, reply, status](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        bodies.push_back(req.body);
        targets.push_back(req.target + " " + req.get_header_value("Authorization"));
        res.status = status;
        res.set_content(reply, "text/plain");
      });
    });
    e.settings().facebookGraphHost = server->url("");
    e.settings().facebookAccessToken = kToken;
  }
  std::size_t posts() {
    std::lock_guard lock(mutex);
    return bodies.size();
  }
  // Lets the log-in and the post run their course.
  void settle() {
    nettest::pumpUntil(
        e.engine().runtime(), [] { return false; }, 30);
  }
  void expectTokenNowhere() {
    for (const auto& line : e.native().log()) EXPECT_EQ(line.find(kToken), std::string::npos);
    EXPECT_FALSE(e.tester().showsPart(kToken));
  }

  std::unique_ptr<nettest::HttpServer> server;
};

TEST_F(FacebookShare, RepliesThatCountAsPosted) {
  const std::vector<std::pair<std::string, int>> replies = {
      {R"({"id":"1_2"})", 200},
      {"<html>not json</html>", 200},  // a reply that does not decode still counts
      {"", 200},
      {R"([{"error":1}])", 200},           // no top-level object with "error"
      {R"({"data":{"error":"x"}})", 200},  // "error" deeper down
      {"Internal Server Error", 500},
  };
  for (const auto& [reply, status] : replies) {
    SCOPED_TRACE(reply);
    server.reset();
    serve(reply, status);
    const std::size_t before = posts();
    e.choose("Facebook");
    settle();
    ASSERT_EQ(posts(), before + 1);
    const engine::Alert* alert = e.native().topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Item Shared!");
    EXPECT_EQ(alert->message, "The item was posted successfully to Facebook!");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(e.native().answer("OK"));
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(bodies[0],
            "message=%27Tom%27s+Open+Call+%26+Fund%27+-+http%3A%2F%2Fvelmora.example%2Fbrevio%2F"
            "post%2F12+via+the+Velmora+brevio+app.");
  EXPECT_EQ(targets[0], std::string("/me/feed Bearer ") + kToken);
  expectTokenNowhere();
}

TEST_F(FacebookShare, AGraphErrorEndsSilently) {
  serve(R"({"error":{"message":"(#200) not allowed","type":"OAuthException"}})", 403);
  e.choose("Facebook");
  settle();
  EXPECT_EQ(posts(), 1u);
  EXPECT_EQ(e.native().topAlert(), nullptr);
  expectTokenNowhere();
}

// A Graph host that never answers: a post sent to it would stay in flight.
TEST_F(FacebookShare, WithoutATokenNothingIsPosted) {
  nettest::SilentListener graph;
  e.settings().facebookGraphHost = graph.url("");
  e.settings().facebookAccessToken.reset();
  e.choose("Facebook");
  settle();
  EXPECT_EQ(e.http().inFlight(), 0u);
  EXPECT_EQ(e.native().topAlert(), nullptr);
}

TEST_F(FacebookShare, NoReplyShowsTheErrorAlert) {
  e.settings().facebookGraphHost = "http://127.0.0.1:" + std::to_string(nettest::closedPort());
  e.settings().facebookAccessToken = kToken;
  e.choose("Facebook");
  settle();
  const engine::Alert* alert = e.native().topAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Alert");
  EXPECT_EQ(alert->message, "We're sorry, but something went wrong... please try again soon.");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
  expectTokenNowhere();
}

TEST_F(FacebookShare, AMissingApplicationIdShowsTheErrorAlert) {
  nettest::SilentListener graph;
  e.settings().facebookGraphHost = graph.url("");
  e.settings().facebookAccessToken = kToken;
  e.settings().facebookAppId.clear();
  e.choose("Facebook");
  settle();
  EXPECT_EQ(e.http().inFlight(), 0u);
  ASSERT_NE(e.native().topAlert(), nullptr);
  EXPECT_EQ(e.native().topAlert()->title, "Alert");
}

}  // namespace
