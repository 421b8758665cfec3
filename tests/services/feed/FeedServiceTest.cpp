// The story feed service against real loopback HTTP servers: what each kind of reply does to the
// cache, the alerts and the main scene, and the quiet refresh on resume.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "services/feed/FeedAlerts.h"
#include "services/feed/FeedService.h"
#include "support/LoopbackServer.h"
#include "scenes/manager/SceneManager.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "support/TestEngine.h"

namespace brevio {
namespace {

namespace fs = std::filesystem;
using engine::Ms;
using nettest::HttpServer;
using nettest::SilentListener;

const std::string kGoodBody =
    R"({"response":1,"result":[{"id":"11","category":"a","title":"Open call"}]})";
const std::string kCachedBody =
    R"({"response":1,"result":[{"id":"7","category":"c","title":"Cached course"}]})";

// Stands in for the main scene: records the feed it was built with.
class FeedProbeScene : public SceneModule {
 public:
  FeedProbeScene(engine::Engine& e, SceneManager& m, int& builds, std::string& firstTitle)
      : e_(e), m_(m), builds_(builds), title_(firstTitle) {}
  SceneView newScene(const SceneParams&) override {
    ++builds_;
    const auto& feed = m_.feedState().infoArray;
    title_ = feed && !feed->result.empty() ? feed->result[0].title.value_or("") : "<none>";
    return SceneView{e_.display().newGroup(), {}, {}};
  }

 private:
  engine::Engine& e_;
  SceneManager& m_;
  int& builds_;
  std::string& title_;
};

class FeedServiceTest : public ::testing::Test {
 protected:
  FeedServiceTest() {
    (void)engine_->files().prepareCaches();
    (void)createLocalStores(engine_->files(), "a@example.org");
    engine::HttpOptions opts;
    opts.connectTimeout = Ms{1000};
    opts.totalTimeout = Ms{1500};
    opts.maxBodyBytes = 64 * 1024;
    http_ = std::make_unique<engine::Http>(engine_->runtime(), opts);
    reach_ = std::make_unique<engine::Reachability>(engine_->runtime());
    mgr_ = std::make_unique<SceneManager>(*engine_, state_);
    mgr_->registerScene(kTitlePageScene, [this] {
      return std::make_unique<FeedProbeScene>(*engine_, *mgr_, builds_, title_);
    });
  }
  ~FeedServiceTest() override {
    feed_.reset();
    mgr_.reset();
    reach_.reset();
    http_.reset();
  }
  void serveOn(int port) {
    feed_ = std::make_unique<FeedService>(*engine_, state_, *http_, *reach_,
                                          "http://127.0.0.1:" + std::to_string(port),
                                          [this] { openMainScene(); });
  }
  // What the app connects to the feed service's announcement.
  void openMainScene() { mgr_->changeSceneWhenIdle(kTitlePageScene, SceneEffect::Fade); }
  void pump(int ms) { engine_->runtime().advance(Ms{ms}); }
  fs::path cacheFile() const { return engine_.caches() / kSavedFeedFile; }
  void writeCache(const std::string& body) {
    ASSERT_TRUE(engine::Files::writeAtomic(cacheFile(), body));
  }
  std::string cache() const { return engine::Files::read(cacheFile()).value_or("<absent>"); }
  const engine::Alert* alert() const { return engine_->native().topAlert(); }

  testsupport::TestEngine engine_;
  std::unique_ptr<engine::Http> http_;
  std::unique_ptr<engine::Reachability> reach_;
  FeedState state_;
  std::unique_ptr<SceneManager> mgr_;
  std::unique_ptr<FeedService> feed_;
  int builds_ = 0;
  std::string title_;
};

TEST_F(FeedServiceTest, AGoodReplyIsCachedByteForByteAndOpensTheMainScene) {
  std::string path, method, body = "unset";
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request& req, httplib::Response& res) {
      path = req.path;
      method = req.method;
      body = req.body;
      res.set_content(kGoodBody, "application/json");
    });
  });
  serveOn(server.port());
  feed_->getAppInformation();
  pump(1000);
  EXPECT_EQ(method, "POST");
  EXPECT_EQ(path, "/brevio/api/all/limit/500");
  EXPECT_EQ(body, "") << "the request has an empty body";
  EXPECT_EQ(cache(), kGoodBody);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(title_, "Open call");
  EXPECT_EQ(mgr_->currentScene().text(), "titlepage");
}

TEST_F(FeedServiceTest, AStoryWithAnIdTooLargeForAnyNumberCostsNothingElse) {
  const std::string reply =
      R"({"response":1,"result":[{"id":"1","title":"First"},{"id":18446744073709551616,)"
      R"("title":"Huge"},{"id":1e400,"title":"Exponent"},{"id":"4","title":"Last"}]})";
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content("\xEF\xBB\xBF" + reply, "application/json");
    });
  });
  serveOn(server.port());
  feed_->getAppInformation();
  pump(1000);
  EXPECT_EQ(alert(), nullptr) << "a good reply, byte-order mark and all";
  EXPECT_EQ(builds_, 1);
  ASSERT_TRUE(mgr_->feedState().infoArray.has_value());
  ASSERT_EQ(mgr_->feedState().infoArray->result.size(), 4u);
  EXPECT_EQ(mgr_->feedState().infoArray->result[1].id, "18446744073709551616");
  EXPECT_EQ(mgr_->feedState().infoArray->result[2].id, "1e400");
  EXPECT_EQ(mgr_->feedState().infoArray->result[3].title, "Last");
  EXPECT_EQ(cache(), "\xEF\xBB\xBF" + reply) << "cached byte for byte";
  const auto cached = feed_->loadCache();
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->result.size(), 4u);
}

// A reply of more stories than asked for is read up to the limit, live and from the cache, and
// the console says so once each time.
TEST_F(FeedServiceTest, AReplyOfMoreStoriesThanAskedForIsReadUpToTheLimit) {
  std::string reply = R"({"response":1,"result":[)";
  for (int i = 1; i <= 600; ++i)
    reply += (i > 1 ? ",{\"id\":\"" : "{\"id\":\"") + std::to_string(i) + "\"}";
  reply += "]}";
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(reply, "application/json");
    });
  });
  std::vector<std::string> lines;
  auto old = engine::setConsoleSink([&](std::string_view l) { lines.emplace_back(l); });
  serveOn(server.port());
  feed_->getAppInformation();
  pump(1000);
  ASSERT_TRUE(mgr_->feedState().infoArray.has_value());
  EXPECT_EQ(mgr_->feedState().infoArray->result.size(), 500u);
  EXPECT_EQ(mgr_->feedState().infoArray->result.back().id, "500");
  EXPECT_EQ(cache(), reply) << "the reply is still cached byte for byte";
  const auto cached = feed_->loadCache();
  engine::setConsoleSink(std::move(old));
  ASSERT_TRUE(cached.has_value());
  EXPECT_EQ(cached->result.size(), 500u);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "WARNING: the feed reply holds 600 stories; only the first 500 are read",
                       "WARNING: savedInfo.json holds 600 stories; only the first 500 are read"}));
}

TEST_F(FeedServiceTest, TheChosenRegionsMakeTheAddress) {
  RegionFlags flags;
  flags.flags[1] = "1";
  flags.flags[6] = "1";
  ASSERT_TRUE(writeRegionFlags(engine_->files(), flags));
  std::string path;
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request& req, httplib::Response& res) {
      path = req.path;
      res.set_content(kGoodBody, "application/json");
    });
  });
  serveOn(server.port());
  feed_->getAppInformation();
  pump(1000);
  EXPECT_EQ(path, "/brevio/api/regions/2,7/limit/500");
}

// Replies that are not good: the cache stays exactly as it was and the rules pick the alert.
TEST_F(FeedServiceTest, BadRepliesKeepTheCacheAndPickTheAlert) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool transportFailure;  // no reply at all: over the cap here
  };
  const Case cases[] = {
      {"HTTP 500 with HTML", 500, "<html><body>Internal error</body></html>", false},
      {"not JSON", 200, "hello", false},
      {"truncated JSON", 200, R"({"response":1,"result":[{"id":"1")", false},
      {"response as a string", 200, R"({"response":"1","result":[]})", false},
      {"response 0", 200, R"({"response":0,"result":[]})", false},
      {"result missing", 200, R"({"response":1})", false},
      {"result not a list", 200, R"({"response":1,"result":{"id":"1"}})", false},
      {"body over the cap", 200, std::string(100 * 1024, ' ') + kGoodBody, true},
  };
  for (const Case& c : cases) {
    for (const bool withCache : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withCache ? ", with a cache" : ", without a cache"));
      fs::remove(cacheFile());
      if (withCache) writeCache(kCachedBody);
      builds_ = 0;
      HttpServer server([&](httplib::Server& s) {
        s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
          res.status = c.status;
          res.set_content(c.body, "text/html");
        });
      });
      serveOn(server.port());
      feed_->getAppInformation();
      pump(1000);
      EXPECT_EQ(cache(), withCache ? kCachedBody : "<absent>");
      if (withCache && c.transportFailure) {
        EXPECT_EQ(alert(), nullptr) << "a transport failure over a cache shows it without a word";
        EXPECT_EQ(builds_, 1);
        EXPECT_EQ(title_, "Cached course");
      } else if (withCache) {
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title, "Alert");
        EXPECT_EQ(alert()->message, kNothingFoundMessage);
        EXPECT_EQ(builds_, 0) << "the main scene waits for the alert";
        engine_->native().answer("OK");
        pump(500);
        EXPECT_EQ(builds_, 1);
        EXPECT_EQ(title_, "Cached course");
      } else {
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->message, kNoConnectionMessage);
        EXPECT_EQ(alert()->buttons, std::vector<std::string>{"Retry"});
        EXPECT_EQ(builds_, 0);
        engine_->native().cancelAlert(alert()->id);
      }
      pump(500);  // lets the scene change end before the next case
      feed_.reset();
    }
  }
}

TEST_F(FeedServiceTest, NoHostWithoutACacheAsksToRetryAndTheRetryGoesStraightToTheAddress) {
  SilentListener placeholder;  // reserves a port, then frees it so nothing listens there
  const int port = placeholder.port();
  placeholder.close();
  serveOn(port);
  feed_->getAppInformation();
  pump(500);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, kNoConnectionMessage);
  EXPECT_EQ(engine_->native().openAlerts().size(), 1u);

  // The host comes up on that very port; "Retry" sends the request without waiting for a notice.
  std::atomic<int> hits = 0;
  httplib::Server host;
  host.set_keep_alive_max_count(1);
  host.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content(kGoodBody, "application/json");
  });
  ASSERT_TRUE(host.bind_to_port("127.0.0.1", port)) << "the freed port was taken meanwhile";
  std::thread serving([&] { host.listen_after_bind(); });
  engine_->native().answer("Retry");
  pump(100);
  host.stop();
  serving.join();
  EXPECT_EQ(hits.load(), 1);
  EXPECT_EQ(cache(), kGoodBody);
  EXPECT_EQ(builds_, 1);
}

TEST_F(FeedServiceTest, NoHostWithACacheShowsAlertBThenTheCachedFeed) {
  writeCache(kCachedBody);
  SilentListener placeholder;
  const int port = placeholder.port();
  placeholder.close();
  serveOn(port);
  feed_->getAppInformation();
  pump(500);
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->message, kNothingFoundMessage);
  engine_->native().answer("OK");
  pump(500);
  EXPECT_EQ(builds_, 1);
  EXPECT_EQ(title_, "Cached course");
  EXPECT_EQ(cache(), kCachedBody);
}

TEST_F(FeedServiceTest, AServerThatNeverAnswersIsATransportFailureOnceTheTimeoutPasses) {
  writeCache(kCachedBody);
  SilentListener silent;
  serveOn(silent.port());
  feed_->getAppInformation();
  pump(100);  // reachability: the port accepts connections
  pump(100);
  EXPECT_EQ(builds_, 0) << "within its limit, counted in engine time, the request still waits";
  pump(1500);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(builds_, 1) << "the cached feed is shown once the request times out";
  EXPECT_EQ(title_, "Cached course");
}

TEST_F(FeedServiceTest, ACacheThatDoesNotDecodeCountsAsNoCache) {
  for (const char* bad : {"not json at all", R"({"response":1})", ""}) {
    SCOPED_TRACE(bad);
    writeCache(bad);
    EXPECT_FALSE(FeedService(*engine_, state_, *http_, *reach_, "http://127.0.0.1:1", {})
                     .loadCache()
                     .has_value());
  }
  writeCache(kCachedBody);
  auto ok = FeedService(*engine_, state_, *http_, *reach_, "http://127.0.0.1:1", {}).loadCache();
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->result.at(0).id, "7");
}

TEST_F(FeedServiceTest, ResumeRefreshIsQuietAndReplacesTheFeedOnlyOnAGoodReply) {
  std::string reply = kGoodBody;
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(reply, "application/json");
    });
  });
  serveOn(server.port());
  feed_->getAppInformation();
  pump(1000);
  ASSERT_EQ(builds_, 1);

  reply = R"({"response":0,"result":[]})";
  engine_->runtime().dispatchSystemEvent("applicationResume");
  pump(1);
  EXPECT_TRUE(state_.resumeActive) << "raised when the refresh starts";
  pump(1000);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(cache(), kGoodBody);
  EXPECT_EQ(state_.infoArray->result.at(0).title, "Open call");
  EXPECT_EQ(builds_, 1) << "no change of scene";

  reply = R"({"response":1,"result":[{"id":"12","title":"Fresh job"}]})";
  state_.resumeActive = false;
  engine_->runtime().dispatchSystemEvent("applicationResume");
  pump(1000);
  EXPECT_TRUE(state_.resumeActive);
  EXPECT_EQ(cache(), reply);
  EXPECT_EQ(state_.infoArray->result.at(0).title, "Fresh job");
  EXPECT_EQ(builds_, 1);
}

TEST_F(FeedServiceTest, ItAnnouncesAFeedOnlyOnceTheFeedIsInTheSharedState) {
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(kGoodBody, "application/json");
    });
  });
  // No scene manager: the service knows only the state it writes and whom to tell.
  FeedState state;
  std::vector<std::string> announced;
  FeedService feed(*engine_, state, *http_, *reach_,
                   "http://127.0.0.1:" + std::to_string(server.port()), [&] {
                     announced.push_back(state.infoArray && !state.infoArray->result.empty()
                                             ? state.infoArray->result[0].title.value_or("")
                                             : "<none>");
                   });
  feed.getAppInformation();
  pump(1000);
  EXPECT_EQ(announced, std::vector<std::string>{"Open call"});
  engine_->runtime().dispatchSystemEvent("applicationResume");
  pump(1000);
  EXPECT_EQ(announced.size(), 1u) << "the quiet refresh announces nothing";
  EXPECT_EQ(builds_, 0) << "nothing reached the test's scene manager";
}

TEST_F(FeedServiceTest, AResumeDuringTheLaunchDownloadDoesNotStrandTheSplash) {
  HttpServer server([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(kGoodBody, "application/json");
    });
  });
  serveOn(server.port());
  feed_->getAppInformation();
  feed_->getResumeInformation();  // before any notice or reply of the launch download
  EXPECT_TRUE(state_.resumeActive);
  pump(1000);
  EXPECT_EQ(builds_, 1) << "the launch download still opens the main scene";
  EXPECT_EQ(cache(), kGoodBody);
}

TEST_F(FeedServiceTest, ResumeWhileOfflineDoesNothingVisible) {
  writeCache(kCachedBody);
  SilentListener placeholder;
  const int port = placeholder.port();
  placeholder.close();
  serveOn(port);
  state_.infoArray = StoryFeed{};  // a feed is on show, as after any launch
  feed_->getResumeInformation();
  pump(3000);
  EXPECT_TRUE(state_.resumeActive);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(builds_, 0);
  EXPECT_EQ(cache(), kCachedBody);
}

TEST_F(FeedServiceTest, OnceTheReplyHasOpenedTheSceneANetworkDropIsNoNews) {
  auto server = std::make_unique<HttpServer>([&](httplib::Server& s) {
    s.Post(R"(/brevio/api/.*)", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(kGoodBody, "application/json");
    });
  });
  const int port = server->port();
  serveOn(port);
  feed_->getAppInformation();
  pump(1000);
  ASSERT_EQ(builds_, 1);
  EXPECT_FALSE(reach_->hasListener("http://127.0.0.1:" + std::to_string(port)))
      << "the call's listener goes with its reply";
  // The network drops: no alert B over whatever the user has opened, no rebuilt scene.
  server.reset();
  pump(5000);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(builds_, 1);
}

TEST_F(FeedServiceTest, OnceAlertBHasOpenedTheSceneTheHostComingBackIsNoNews) {
  writeCache(kCachedBody);
  SilentListener placeholder;
  const int port = placeholder.port();
  placeholder.close();
  serveOn(port);
  feed_->getAppInformation();
  pump(500);
  ASSERT_NE(alert(), nullptr);
  ASSERT_EQ(alert()->message, kNothingFoundMessage);
  engine_->native().answer("OK");
  pump(500);
  ASSERT_EQ(builds_, 1);
  EXPECT_FALSE(reach_->hasListener("http://127.0.0.1:" + std::to_string(port)));
  // The host comes back (it accepts connections): no request, no second build.
  SilentListener back(port);
  ASSERT_EQ(back.port(), port) << "the freed port was taken meanwhile";
  pump(5000);
  EXPECT_EQ(alert(), nullptr);
  EXPECT_EQ(builds_, 1);
}

}  // namespace
}  // namespace brevio
