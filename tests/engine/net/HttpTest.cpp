#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "support/LoopbackServer.h"
#include "engine/files/Files.h"
#include "engine/net/Http.h"
#include "engine/runtime/Runtime.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Http;
using engine::HttpOptions;
using engine::HttpResult;
using engine::Ms;
using nettest::HttpServer;
using nettest::pumpUntil;

class HttpTest : public ::testing::Test {
 protected:
  // Sends one request and pumps the loop until its outcome is delivered.
  HttpResult send(const std::string& method, const std::string& url, std::string body = {},
                  const engine::HttpHeaders& headers = {}) {
    std::optional<HttpResult> got;
    http.request(method, url, std::move(body), headers, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(pumpUntil(rt, [&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
  }

  engine::Runtime rt{engine::ClockKind::Manual};
  Http http{rt, HttpOptions{Ms{2000}, Ms{5000}, 1u << 20}};
};

TEST_F(HttpTest, AReplyWithAnyStatusIsAReply) {
  HttpServer server([](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"response":1,"result":[]})", "application/json");
    });
    s.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html><body><h1>Internal Server Error</h1></body></html>", "text/html");
    });
  });
  const HttpResult ok = send("GET", server.url("/ok"));
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.reply->status, 200);
  EXPECT_EQ(ok.reply->body, R"({"response":1,"result":[]})");

  const HttpResult boom = send("GET", server.url("/boom"));
  ASSERT_TRUE(boom.ok()) << boom.error;
  EXPECT_EQ(boom.reply->status, 500);
  EXPECT_EQ(boom.reply->body, "<html><body><h1>Internal Server Error</h1></body></html>");

  const HttpResult missing = send("GET", server.url("/nowhere"));
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.reply->status, 404);
}

TEST_F(HttpTest, PostSendsItsBodyAndHeaders) {
  std::string seenMethod, seenBody, seenLength, seenHeader;
  HttpServer server([&](httplib::Server& s) {
    s.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
      seenMethod = req.method;
      seenBody = req.body;
      seenLength = req.get_header_value("Content-Length");
      seenHeader = req.get_header_value("X-Brevio");
      res.set_content("posted", "text/plain");
    });
  });
  const HttpResult empty = send("POST", server.url("/echo"));
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_EQ(empty.reply->body, "posted");
  EXPECT_EQ(seenMethod, "POST");
  EXPECT_EQ(seenBody, "");
  EXPECT_EQ(seenLength, "0");

  const HttpResult full = send("POST", server.url("/echo"), "message=hi", {{"X-Brevio", "yes"}});
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(seenBody, "message=hi");
  EXPECT_EQ(seenHeader, "yes");
}

TEST_F(HttpTest, NoReplyIsATransportFailure) {
  const HttpResult refused =
      send("GET", "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x");
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.error.empty());

  const HttpResult badUrl = send("GET", "not a url at all");
  EXPECT_FALSE(badUrl.ok());

  const HttpResult otherScheme = send("GET", "file:///etc/hostname");
  EXPECT_FALSE(otherScheme.ok());
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOutInEngineTime) {
  // The manual clock counts a transfer's limit in engine time: the hung peer costs the limit in
  // engine time and next to no real time, whatever the limit. Real time is only bounded here.
  const Ms limits[] = {Ms{300}, Ms{10000}, Ms{30000}};
  for (const Ms limit : limits) {
    SCOPED_TRACE(limit.count());
    nettest::SilentListener silent;
    const auto realStart = std::chrono::steady_clock::now();
    std::optional<HttpResult> got;
    http.request(
        "POST", silent.url("/brevio/api/all/limit/500"), {}, {},
        [&](const HttpResult& r) { got = r; }, HttpOptions{limit, limit, 1u << 20});
    rt.advance(limit - engine::kFramePeriod);
    EXPECT_FALSE(got.has_value()) << "still waiting short of its limit";
    EXPECT_EQ(http.inFlight(), 1u);
    rt.advance(engine::kFramePeriod * 2);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok());
    EXPECT_NE(got->error.find("imeout"), std::string::npos) << got->error;
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(2));
  }
}

TEST_F(HttpTest, APeerThatAnswersLateInRealTimeStillAnswers) {
  // The drain leaves a silent peer to engine time, but a reply that comes later in real time is
  // still read as a reply, before the limit.
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
  HttpServer server([&](httplib::Server& s) {
    s.Get("/late", [&](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m);
      cv.wait(lock, [&] { return released; });
      res.set_content("late but here", "text/plain");
    });
  });
  std::optional<HttpResult> got;
  http.request("GET", server.url("/late"), {}, {}, [&](const HttpResult& r) { got = r; });
  rt.advance(Ms{1000});
  EXPECT_FALSE(got.has_value());
  {
    std::lock_guard lock(m);
    released = true;
  }
  cv.notify_all();
  ASSERT_TRUE(pumpUntil(rt, [&] { return got.has_value(); }, 200));
  ASSERT_TRUE(got->ok()) << got->error;
  EXPECT_EQ(got->reply->body, "late but here");
  EXPECT_LT(rt.now(), Ms{5000}) << "well within its limit";
}

TEST_F(HttpTest, ABodyOverTheCapIsATransportFailure) {
  constexpr std::size_t kCap = 1000;
  HttpServer server([](httplib::Server& s) {
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // No Content-Length: the cap must hold while the body streams in.
    s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t n = std::stoul(req.matches[1]);
      res.set_chunked_content_provider("text/plain", [n](size_t, httplib::DataSink& sink) {
        const std::string part(n / 4 + 1, 'y');
        for (int i = 0; i < 4; ++i) sink.write(part.data(), part.size());
        sink.done();
        return true;
      });
    });
  });
  struct Case {
    std::string path;
    bool ok;
  };
  const Case cases[] = {{"/sized/1000", true},
                        {"/sized/1001", false},
                        {"/sized/5000000", false},
                        {"/chunked/3000", false}};
  for (const Case& c : cases) {
    std::optional<HttpResult> got;
    http.request(
        "GET", server.url(c.path), {}, {}, [&](const HttpResult& r) { got = r; },
        HttpOptions{Ms{2000}, Ms{5000}, kCap});
    ASSERT_TRUE(pumpUntil(rt, [&] { return got.has_value(); })) << c.path;
    EXPECT_EQ(got->ok(), c.ok) << c.path << ": " << got->error;
    if (c.ok) {
      EXPECT_EQ(got->reply->body.size(), kCap);
    }
  }
}

TEST_F(HttpTest, TheDefaultCapIsSixteenMebibytes) {
  const Http plain(rt);
  EXPECT_EQ(plain.defaults().maxBodyBytes, 16u * 1024u * 1024u);
}

TEST_F(HttpTest, CallbacksNeverRunInsideTheCall) {
  bool called = false;
  http.request("GET", "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/", {},
               {{"Bad\r\nHeader", "x"}}, [&](const HttpResult& r) {
                 called = true;
                 EXPECT_FALSE(r.ok());
               });
  EXPECT_FALSE(called);
  rt.runPending();
  EXPECT_TRUE(called);
}

TEST_F(HttpTest, CancelledTransfersStaySilent) {
  nettest::SilentListener silent;
  bool called = false;
  const auto id =
      http.request("GET", silent.url("/"), {}, {}, [&](const HttpResult&) { called = true; });
  EXPECT_EQ(http.inFlight(), 1u);
  http.cancel(id);
  http.cancel(id);  // twice is harmless
  EXPECT_EQ(http.inFlight(), 0u);
  rt.advance(Ms{100});
  EXPECT_FALSE(called);
}

class DownloadTest : public HttpTest {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch.ok()); }

  HttpResult fetch(const std::string& url, const fs::path& file) {
    std::optional<HttpResult> got;
    http.download(url, file, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(pumpUntil(rt, [&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
  }

  [[nodiscard]] std::size_t filesInDir() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  }

  testsupport::ScratchFolder scratch{"net"};
  const fs::path& dir = scratch.path();
};

TEST_F(DownloadTest, AWholeBodyReplacesTheFile) {
  HttpServer server([](httplib::Server& s) {
    s.Get("/quenwick/rss", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<rss version=\"2.0\"><channel/></rss>", "application/rss+xml");
    });
  });
  const fs::path file = dir / "storedRSS.rss";
  ASSERT_TRUE(engine::Files::writeAtomic(file, "old news"));
  const HttpResult r = fetch(server.url("/quenwick/rss"), file);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.reply->status, 200);
  EXPECT_EQ(r.reply->file, file);
  EXPECT_EQ(engine::Files::read(file), "<rss version=\"2.0\"><channel/></rss>");
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(DownloadTest, AFailedDownloadLeavesTheOldFileAndNoPart) {
  HttpServer server([](httplib::Server& s) {
    s.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
      res.set_content("<html>busy</html>", "text/html");
    });
    s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2u << 20, 'z'), "text/plain");
    });
  });
  const fs::path file = dir / "storedRSS.rss";
  ASSERT_TRUE(engine::Files::writeAtomic(file, "old news"));

  const HttpResult unavailable = fetch(server.url("/gone"), file);
  ASSERT_TRUE(unavailable.ok());  // the server answered ...
  EXPECT_EQ(unavailable.reply->status, 503);
  EXPECT_FALSE(unavailable.reply->file.has_value());  // ... but nothing was saved

  const HttpResult huge = fetch(server.url("/huge"), file);  // over the 1 MiB cap
  EXPECT_FALSE(huge.ok());

  const HttpResult refused =
      fetch("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/x", file);
  EXPECT_FALSE(refused.ok());

  EXPECT_EQ(engine::Files::read(file), "old news");
  EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(DownloadTest, AFolderThatDoesNotExistIsAFailure) {
  const HttpResult r = fetch("http://127.0.0.1:1/", dir / "missing" / "file.rss");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("missing"), std::string::npos) << r.error;
}

TEST_F(DownloadTest, ACancelledDownloadLeavesNoPart) {
  nettest::SilentListener silent;
  const auto id = http.download(silent.url("/"), dir / "f.rss", [](const HttpResult&) {});
  EXPECT_EQ(filesInDir(), 1u);  // the part file
  http.cancel(id);
  EXPECT_EQ(filesInDir(), 0u);
}

}  // namespace
