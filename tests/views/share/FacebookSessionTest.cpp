// The engine's Facebook session against a loopback Graph server: log-in by configured token,
// Graph requests with the token in the Authorization header only, and refusals.

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ShareFixture.h"
#include "engine/social/Facebook.h"
#include "support/LoopbackServer.h"

namespace {

using engine::Facebook;
using engine::FacebookEvent;
using engine::FacebookEventType;

constexpr const char* kToken = "EAAB-secret-token-123";

// What the Graph server saw of the requests it got.
struct SeenRequest {
  std::string method, path, target, body, authorization, contentType;
};

class GraphServer {
 public:
  explicit GraphServer(std::string reply = R"({"id":"10_20"})", int status = 200)
      : server_([this, reply, status](httplib::Server& s) {
          auto handler = [this, reply, status](const httplib::Request& req,
                                               httplib::Response& res) {
            std::lock_guard lock(mutex_);
            seen_.push_back({req.method, req.path, req.target, req.body,
                             req.get_header_value("Authorization"),
                             req.get_header_value("Content-Type")});
            res.status = status;
            res.set_content(reply, "application/json");
          };
          s.Post(".*", handler);
          s.Get(".*", handler);
        }) {}
  [[nodiscard]] std::string host() const { return server_.url(""); }
  [[nodiscard]] std::vector<SeenRequest> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::vector<SeenRequest> seen_;
  nettest::HttpServer server_;
};

class FacebookSession : public ::testing::Test {
 protected:
  sharetest::ShareEngine e{sharetest::profile("iPhone", "iPhone OS", "6.1")};
  std::vector<FacebookEvent> events;

  std::shared_ptr<Facebook> session(const std::string& graphHost,
                                    std::optional<std::string> token = std::string(kToken)) {
    return Facebook::create(e.engine().runtime(), e.http(),
                            engine::FacebookConfig{graphHost, std::move(token)});
  }
  void login(Facebook& fb, const std::string& appId = "123") {
    fb.login(appId, [this](const FacebookEvent& ev) { events.push_back(ev); }, {"publish_stream"});
  }
  bool waitForEvents(std::size_t n) {
    return nettest::pumpUntil(
        e.engine().runtime(), [&] { return events.size() >= n; }, 200);
  }
};

TEST_F(FacebookSession, LogInNeedsAConfiguredToken) {
  struct Case {
    std::optional<std::string> token;
    std::string appId;
    std::string phase;
    bool isError;
  };
  const std::vector<Case> cases = {
      {std::string(kToken), "123", "login", false},
      {std::nullopt, "123", "loginFailed", false},
      {std::string(""), "123", "loginFailed", false},
      {std::string(kToken), "", "loginFailed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase + " / " + c.appId);
    events.clear();
    auto fb = session("https://graph.invalid", c.token);
    login(*fb, c.appId);
    EXPECT_TRUE(events.empty()) << "the event is posted, not delivered inside login";
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].type, FacebookEventType::Session);
    EXPECT_EQ(events[0].phase, c.phase);
    EXPECT_EQ(events[0].isError, c.isError);
    EXPECT_EQ(fb->loggedIn(), c.phase == "login");
  }
}

TEST_F(FacebookSession, PostCarriesTheTokenInTheHeaderOnly) {
  GraphServer graph;
  auto fb = session(graph.host() + "/");
  login(*fb, "4242");
  ASSERT_TRUE(waitForEvents(1));
  EXPECT_EQ(fb->appId(), "4242");
  EXPECT_EQ(fb->permissions(), std::vector<std::string>{"publish_stream"});
  fb->request("me/feed", "POST", {{"message", "'It's' - a&b=c+d 100% ok\n"}});
  ASSERT_TRUE(waitForEvents(2));

  const auto seen = graph.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/me/feed");
  EXPECT_EQ(seen[0].authorization, std::string("Bearer ") + kToken);
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[0].body, "message=%27It%27s%27+-+a%26b%3Dc%2Bd+100%25+ok%0A");
  EXPECT_EQ(seen[0].body.find(kToken), std::string::npos);

  EXPECT_EQ(events[1].type, FacebookEventType::Request);
  EXPECT_FALSE(events[1].isError);
  EXPECT_EQ(events[1].status, 200);
  EXPECT_EQ(events[1].response, R"({"id":"10_20"})");
  for (const auto& line : e.native().log()) EXPECT_EQ(line.find(kToken), std::string::npos);
}

TEST_F(FacebookSession, GetPutsParametersInTheQueryButNeverTheToken) {
  GraphServer graph(R"({"data":[]})");
  auto fb = session(graph.host());
  login(*fb);
  ASSERT_TRUE(waitForEvents(1));
  fb->request("me/friends", "GET", {{"limit", "5"}, {"q", "a b"}});
  ASSERT_TRUE(waitForEvents(2));
  const auto seen = graph.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, "/me/friends?limit=5&q=a+b");
  EXPECT_EQ(seen[0].authorization, std::string("Bearer ") + kToken);
}

TEST_F(FacebookSession, AGraphErrorIsAReplyNotAnError) {
  GraphServer graph(R"({"error":{"message":"expired","code":190}})", 400);
  auto fb = session(graph.host());
  login(*fb);
  ASSERT_TRUE(waitForEvents(1));
  fb->request("me/feed", "POST", {{"message", "x"}});
  ASSERT_TRUE(waitForEvents(2));
  EXPECT_FALSE(events[1].isError);
  EXPECT_EQ(events[1].status, 400);
  EXPECT_NE(events[1].response.find("expired"), std::string::npos);
}

TEST_F(FacebookSession, RefusedRequestsSendNothing) {
  // A listener that never answers: a request sent to it would stay in flight.
  nettest::SilentListener graph;
  const std::string host = graph.url("");
  struct Case {
    std::string host;
    std::string path;
    std::optional<std::string> token = std::string(kToken);
  };
  const std::vector<Case> cases = {
      {host, "me/feed", std::nullopt},  // the log-in failed: no session
      {host, "/me/feed"},
      {host, "../me/feed"},
      {host, "me//feed"},
      {host, "me/feed?access_token=x"},
      {host, "me/feed#x"},
      {host, ""},
      {host, "me/../../admin"},
      // The token goes in clear only to this machine.
      {"http://graph.example", "me/feed"},
      {"ftp://127.0.0.1", "me/feed"},
      {"", "me/feed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host + " " + c.path);
    events.clear();
    auto fb = session(c.host, c.token);
    login(*fb);
    ASSERT_TRUE(waitForEvents(1));
    events.clear();
    fb->request(c.path, "POST", {{"message", "x"}});
    EXPECT_EQ(e.http().inFlight(), 0u);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events[0].type, FacebookEventType::Request);
    EXPECT_TRUE(events[0].isError);
  }
}

TEST_F(FacebookSession, NoReplyIsAnErrorWithoutDetail) {
  auto fb = session("http://127.0.0.1:" + std::to_string(nettest::closedPort()));
  login(*fb);
  ASSERT_TRUE(waitForEvents(1));
  fb->request("me/feed", "POST", {{"message", "x"}});
  ASSERT_TRUE(waitForEvents(2));
  EXPECT_TRUE(events[1].isError);
  EXPECT_EQ(events[1].status, 0);
  EXPECT_TRUE(events[1].response.empty());
}

TEST_F(FacebookSession, APendingEventKeepsTheSessionAlive) {
  GraphServer graph;
  std::weak_ptr<Facebook> weak;
  {
    auto fb = session(graph.host());
    weak = fb;
    login(*fb);
    fb->request("me/feed", "POST", {{"message", "x"}});  // before the log-in is delivered
  }
  EXPECT_FALSE(weak.expired());
  ASSERT_TRUE(waitForEvents(2));
  EXPECT_EQ(events[0].phase, "login");
  EXPECT_FALSE(events[1].isError);
  e.engine().runtime().runPending();
  EXPECT_TRUE(weak.expired());
}

TEST(FacebookForms, EncodingAndPaths) {
  const std::vector<std::pair<std::string, std::string>> encodings = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a+b"},
      {"&=+%#?/'", "%26%3D%2B%25%23%3F%2F%27"},
      {"\n\x7f", "%0A%7F"},
      {"\xc3\xa9", "%C3%A9"},
  };
  for (const auto& [text, encoded] : encodings) EXPECT_EQ(engine::formEncode(text), encoded);
  EXPECT_EQ(engine::formBody({{"message", "hi there"}, {"a&b", "c"}}), "message=hi+there&a%26b=c");
  EXPECT_EQ(engine::formBody({}), "");

  const std::vector<std::pair<std::string, bool>> paths = {
      {"me/feed", true},   {"v2.0/123_456/comments", true},
      {"me", true},        {"/me", false},
      {"me/", false},      {"me//feed", false},
      {"..", false},       {"me/./feed", false},
      {"me/f~eed", false}, {"me/feed?x=1", false},
      {"me feed", false},  {"", false},
  };
  for (const auto& [path, ok] : paths) EXPECT_EQ(engine::isGraphPath(path), ok) << path;
}

}  // namespace
