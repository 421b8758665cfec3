// libcurl's side of Http is a shared object loaded at the first request: a start-up that sends
// nothing never loads it, and one whose object (or a library under it) is missing gets a
// transport failure that says why for each request, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/LoopbackServer.h"
#include "engine/files/Files.h"
#include "engine/net/Http.h"
#include "engine/net/HttpTransfers.h"
#include "engine/runtime/Runtime.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Http;
using engine::HttpOptions;
using engine::HttpResult;
using engine::HttpTransfers;
using nettest::HttpServer;
using nettest::pumpUntil;

// Counts its calls and makes the real transfers, or fails as a missing object would.
struct CountingLoader {
  int calls = 0;
  bool fail = true;
  engine::HttpTransfersLoader loader() {
    return [this](std::string& why) -> std::unique_ptr<HttpTransfers> {
      ++calls;
      if (fail) {
        why = "cannot load the network layer: libbrevio-net.so: no such file";
        return nullptr;
      }
      return engine::loadHttpTransfers(why);
    };
  }
};

class HttpLoading : public ::testing::Test {
 protected:
  HttpResult send(Http& http, const std::string& url) {
    std::optional<HttpResult> got;
    http.request("GET", url, {}, {}, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(pumpUntil(rt, [&] { return got.has_value(); })) << url;
    return got.value_or(HttpResult{});
  }

  engine::Runtime rt{engine::ClockKind::Manual};
  CountingLoader counting;
  Http http{rt, HttpOptions{}, counting.loader()};
};

TEST_F(HttpLoading, NothingIsLoadedUntilTheFirstRequestAndThenOnlyOnce) {
  EXPECT_EQ(counting.calls, 0);
  counting.fail = false;
  HttpServer server([](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("fine", "text/plain");
    });
  });
  for (int i = 0; i < 3; ++i) {
    const HttpResult r = send(http, server.url("/ok"));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.reply->body, "fine");
  }
  EXPECT_EQ(counting.calls, 1);
}

TEST_F(HttpLoading, AMissingNetworkLayerIsAFailureOfEachRequestUntilItLoads) {
  bool called = false;
  std::optional<HttpResult> first;
  http.request("POST", "http://127.0.0.1:1/brevio/api/all/limit/500", {}, {},
               [&](const HttpResult& r) {
                 called = true;
                 first = r;
               });
  EXPECT_FALSE(called) << "outcomes are events, never run inside the call";
  EXPECT_EQ(http.inFlight(), 0u);
  rt.runPending();
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->ok());
  EXPECT_NE(first->error.find("libbrevio-net.so"), std::string::npos) << first->error;

  const HttpResult second = send(http, "http://127.0.0.1:1/again");
  EXPECT_FALSE(second.ok());
  EXPECT_EQ(counting.calls, 2) << "a failed load is tried again at the next request";

  counting.fail = false;
  HttpServer server([](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("back", "text/plain");
    });
  });
  const HttpResult third = send(http, server.url("/ok"));
  ASSERT_TRUE(third.ok()) << third.error;
  EXPECT_EQ(third.reply->body, "back");
}

TEST_F(HttpLoading, ADownloadWithoutTheNetworkLayerLeavesTheFileAsItWas) {
  testsupport::ScratchFolder scratch{"net-loading"};
  ASSERT_TRUE(scratch.ok());
  const fs::path file = scratch.path() / "storedRSS.rss";
  ASSERT_TRUE(engine::Files::writeAtomic(file, "old news"));
  std::optional<HttpResult> got;
  http.download("http://127.0.0.1:1/quenwick/rss", file, [&](const HttpResult& r) { got = r; });
  ASSERT_TRUE(pumpUntil(rt, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok());
  EXPECT_EQ(engine::Files::read(file), "old news");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(scratch.path())) ++files;
  EXPECT_EQ(files, 1u) << "no part file is left behind";
}

TEST(NetworkLayerObject, AnObjectThatIsMissingOrIsNotTheNetworkLayerIsRefusedWithTheReason) {
  struct Case {
    std::string file;
    std::string said;
  };
  const Case cases[] = {
      {"/nonexistent/libbrevio-net.so", "cannot load the network layer"},
      {"/nonexistent/libbrevio-net.so", "/nonexistent/libbrevio-net.so"},
      // A real shared object without the entry point.
      {"libm.so.6", "has no entry point"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(engine::loadHttpTransfersFrom(c.file, why), nullptr) << c.file;
    EXPECT_NE(why.find(c.said), std::string::npos) << c.file << ": " << why;
  }
}

TEST(NetworkLayerObject, TheBuiltObjectLoadsAndMovesATransfer) {
  std::string why;
  std::unique_ptr<HttpTransfers> transfers = engine::loadHttpTransfers(why);
  ASSERT_NE(transfers, nullptr) << why;
  HttpServer server([](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.status = 201;
      res.set_content("made", "text/plain");
    });
  });
  ASSERT_EQ(transfers->start(7,
                             engine::HttpTransferRequest{
                                 "GET", server.url("/ok"), {}, {}, HttpOptions{}, std::nullopt}),
            "");
  std::vector<engine::HttpFinished> done;
  for (int i = 0; i < 200 && done.empty(); ++i) {
    done = transfers->perform();
    if (done.empty()) transfers->wait(50);
  }
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, 7u);
  ASSERT_TRUE(done[0].result.ok()) << done[0].result.error;
  EXPECT_EQ(done[0].result.reply->status, 201);
  EXPECT_EQ(done[0].result.reply->body, "made");
}

}  // namespace
