// The news list and article on a phone and on a tablet, against a loopback host that serves the
// demo stories and a news feed each test sets: what the list shows, when it downloads, what the
// cached copy holds afterwards, and the guards against late results and double taps.

#include <atomic>
#include <mutex>

#include "TabletScenario.h"
#include "engine/runtime/Console.h"
#include "views/news/NewsFeedFetch.h"
#include "records/story/CategoryCode.h"

namespace scenario {

namespace {

// An RSS document of `n` items titled "Item 1" to "Item n"; `untitled` (1-based) has no title.
std::string rssOf(int n, int untitled = 0) {
  std::string out = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>";
  for (int i = 1; i <= n; ++i) {
    out += "<item>";
    if (i != untitled) out += "<title>Item " + std::to_string(i) + "</title>";
    out += "<link>http://127.0.0.1/00000000news/" + std::to_string(i) + "</link>";
    out += "<description>Text of item " + std::to_string(i) + " R&amp;amp;D</description></item>";
  }
  return out + "</channel></rss>";
}

// What the host answers at /quenwick/rss.
struct NewsReply {
  int status = 200;
  std::string body;
  bool cut = false;  // the connection closes half-way through the body
};

// The demo host's routes with a news feed of the test's choosing, on a port that can be closed
// and opened again (the host goes unreachable and comes back).
class NewsHost {
 public:
  NewsHost() {
    auto loaded = dh::loadDemoData(fs::path(BREVIO_SOURCE_ROOT) / "data" / "demo");
    EXPECT_TRUE(loaded.data.has_value()) << loaded.error;
    data_ = std::make_shared<const dh::DemoData>(std::move(loaded.data).value_or(dh::DemoData{}));
    start(0);
  }
  NewsHost(const NewsHost&) = delete;
  NewsHost& operator=(const NewsHost&) = delete;
  ~NewsHost() { stop(); }

  void start(int port) {
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);
    server_->Get("/quenwick/rss", [this](const httplib::Request&, httplib::Response& res) {
      ++newsRequests;
      NewsReply reply;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        reply = reply_;
      }
      res.status = reply.status;
      if (!reply.cut) {
        res.set_content(reply.body, "application/rss+xml");
        return;
      }
      const std::string half = reply.body.substr(0, reply.body.size() / 2);
      res.set_content_provider(reply.body.size(), "application/rss+xml",
                               [half](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset >= half.size()) return false;  // cut here
                                 sink.write(half.data() + offset, half.size() - offset);
                                 return true;
                               });
    });
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
      if (req.method == "POST") ++feedRequests;
    });
    const dh::Date today = dh::parseIsoDate("2026-12-23").value();
    dh::installRoutes(*server_, data_, [today] { return today; });
    if (port == 0) {
      port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
      ASSERT_TRUE(server_->bind_to_port("127.0.0.1", port));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the accept loop runs would be missed and leave it running for good.
    while (!server_->is_running()) std::this_thread::yield();
  }
  void stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();  // not started when the port could not be had again
    server_.reset();
  }
  void setReply(NewsReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = std::move(reply);
  }
  [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] int port() const { return port_; }

  std::atomic<int> newsRequests{0};
  std::atomic<int> feedRequests{0};

 private:
  std::shared_ptr<const dh::DemoData> data_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  NewsReply reply_;
};

// The app on one device profile against a NewsHost.
class NewsScenario : public ::testing::Test {
 protected:
  void launch(const char* device, NewsReply reply = {200, rssOf(5)}) {
    std::string pattern = (fs::temp_directory_path() / "brevio-news-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    host_ = std::make_unique<NewsHost>();
    host_->setReply(std::move(reply));
    buildApp(device, dir_, host_->address(), engine_, app_, tester_);
    if (HasFatalFailure()) return;
    previousSink_ =
        engine::setConsoleSink([this](std::string_view l) { console_.emplace_back(l); });
    app_->start();
    pump(1500);
  }

  void TearDown() override {
    engine::setConsoleSink(previousSink_);
    tester_.reset();
    app_.reset();
    engine_.reset();
    host_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  void pump(int ms) { tester_->pump(Ms{ms}); }
  engine::Tester& t() { return *tester_; }
  fs::path cacheFile() const { return dir_ / "caches" / "storedRSS.rss"; }
  std::optional<std::string> cached() const { return engine::Files::read(cacheFile()); }

  brevio::PhoneMainScene* phone() {
    auto* module = dynamic_cast<brevio::TitlePage*>(app_->mavrel().module(brevio::kTitlePageScene));
    return module ? module->current() : nullptr;
  }
  brevio::TabletMainScene* tablet() {
    auto* module =
        dynamic_cast<brevio::TitlePageIPad*>(app_->mavrel().module(brevio::kTitlePageIPadScene));
    return module ? module->current() : nullptr;
  }

  // The phone's About page and the news button on it, as a user reaches the news.
  void openPhoneNews(int settle = 400) {
    ASSERT_TRUE(testsupport::passed(t().tap("About")));
    pump(300);
    ASSERT_TRUE(testsupport::passed(t().tap("Latest from velmora.example")));
    pump(settle);
  }
  void openTabletNews(int settle = 400) {
    ASSERT_TRUE(testsupport::passed(t().tap("Velmora News")));
    pump(settle);
  }

  int consoleLines(const std::string& line) const {
    return static_cast<int>(std::count(console_.begin(), console_.end(), line));
  }
  int rssAlerts() const {
    int n = 0;
    for (const auto& a : engine_->native().openAlerts()) {
      n += a.title == "RSS" && a.message == "Feed temporarily unavaialble." &&
           a.buttons == std::vector<std::string>{"OK"};
    }
    return n;
  }

  fs::path dir_;
  std::unique_ptr<NewsHost> host_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<brevio::App> app_;
  std::unique_ptr<engine::Tester> tester_;
  std::function<void(std::string_view)> previousSink_;
  std::vector<std::string> console_;
};

const std::string kAvailable = "calling processRSSFeed because the feed is avaialble";

TEST_F(NewsScenario, FiveItemsGiveFourRowsFromTheSecondAndAnUntitledItemReadsNoText) {
  launch("phone", {200, rssOf(5, 3)});
  openPhoneNews();
  EXPECT_EQ(host_->newsRequests, 1);
  EXPECT_EQ(consoleLines(kAvailable), 1);
  EXPECT_FALSE(t().shows("Loading..."));
  EXPECT_FALSE(t().shows("Item 1"));
  for (const char* shown : {"Item 2", "No Text", "Item 4", "Item 5"}) {
    EXPECT_TRUE(t().shows(shown)) << shown;
  }
  ASSERT_TRUE(phone()->newsList() && phone()->newsList()->table());
  EXPECT_EQ(phone()->newsList()->table()->rowCount(), 4u);
  EXPECT_EQ(phone()->aboutDepth(), 2);
  EXPECT_EQ(cached(), rssOf(5, 3));
  EXPECT_EQ(rssAlerts(), 0);
}

TEST_F(NewsScenario, AnUnreachableHostWithoutACacheShowsTheAlertAndLoadingStays) {
  launch("phone");
  host_->stop();
  openPhoneNews(2500);
  EXPECT_EQ(rssAlerts(), 1);
  EXPECT_TRUE(t().shows("Loading..."));
  EXPECT_FALSE(fs::exists(cacheFile()));
}

TEST_F(NewsScenario, AnUnreachableHostListsTheCachedCopyOfAnEarlierRun) {
  launch("phone");
  ASSERT_TRUE(engine::Files::writeAtomic(cacheFile(), rssOf(3)));
  host_->stop();
  openPhoneNews(2500);
  EXPECT_EQ(rssAlerts(), 0);
  EXPECT_TRUE(t().shows("Item 2"));
  EXPECT_TRUE(t().shows("Item 3"));
  EXPECT_FALSE(t().shows("Loading..."));
  EXPECT_EQ(cached(), rssOf(3));
}

// What the host sends, none of it a feed to keep: the alert shows (or, for a feed the readers
// refuse, "Loading..." stays), and the cached copy stays byte for byte.
TEST_F(NewsScenario, ADownloadThatIsNotAFeedShowsTheAlertAndKeepsTheCache) {
  struct Case {
    const char* name;
    NewsReply reply;
  };
  const std::string big(50u * 1024u * 1024u, 'x');
  const Case cases[] = {
      {"error status", {500, rssOf(4)}},
      {"not found", {404, "<html><body>Not here</body></html>"}},
      {"captive portal page", {200, "<html><head><title>Log in</title></head><body/></html>"}},
      {"empty", {200, ""}},
      {"50 MB", {200, "<rss><channel>" + big + "</channel></rss>"}},
      {"cut half-way", {200, rssOf(6), true}},
      {"tags that do not nest", {200, "<rss><channel><item><title>A</item></channel></rss>"}},
      {"no channel", {200, "<?xml version=\"1.0\"?><rss/>"}},
  };
  launch("phone");
  const std::string before = rssOf(3, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::Files::writeAtomic(cacheFile(), before));
    host_->setReply(c.reply);
    const int requests = host_->newsRequests;
    openPhoneNews(600);
    EXPECT_EQ(host_->newsRequests, requests + 1);
    EXPECT_EQ(rssAlerts(), 1);
    EXPECT_TRUE(t().shows("Loading..."));  // the cached copy is not used after a download error
    EXPECT_FALSE(t().shows("Item 3"));
    EXPECT_EQ(cached(), before);
    EXPECT_EQ(consoleLines(kAvailable), 0);
    // No download leaves a file of its own behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "caches")) {
      files += e.path().filename().string().find("storedRSS") != std::string::npos;
    }
    EXPECT_EQ(files, 1);
    ASSERT_TRUE(testsupport::passed(t().answer("OK")));
    pump(50);
    // Back to the About page for the next case.
    ASSERT_TRUE(testsupport::passed(t().tap("Brevio")));
    pump(400);
  }
}

// The host comes and goes while a news list waits: each notice is acted upon, up to three (a
// download when the host is reachable, the cached copy when it is not); the listener is gone
// after the third, and later changes start nothing. The fetcher stands alone here, so that no
// story feed reload acts on the same changes.
// A feed of more items than the list shows: the list reads the first ones and says so once; a
// download of such a feed is kept whole as the cached copy, and the reader that checks feeds
// still reads every item.
TEST(NewsFeedFetchTest, TheListReadsTheFirstItemsOfAHugeFeedAndSaysItCut) {
  testsupport::ScratchFolder scratch("news-cut");
  const fs::path file = scratch.path() / "storedRSS.rss";
  const int total = static_cast<int>(brevio::kNewsMaxItems) + 3;
  ASSERT_TRUE(engine::Files::writeAtomic(file, rssOf(total)));
  std::vector<std::string> lines;
  auto old = engine::setConsoleSink([&](std::string_view l) { lines.emplace_back(l); });
  const brevio::NewsRead read = brevio::readNewsFile(file);
  const std::optional<brevio::RssFeed> checked = brevio::newsFeedOf(file);
  engine::setConsoleSink(old);
  ASSERT_EQ(read.items.size(), brevio::kNewsMaxItems);
  EXPECT_EQ(read.items.back().title(), "Item " + std::to_string(brevio::kNewsMaxItems));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->items.size(), brevio::kNewsMaxItems);
  EXPECT_EQ(lines, std::vector<std::string>{"News: the feed holds " + std::to_string(total) +
                                            " items; the list shows the first 1000"});
  const auto whole = brevio::rss::feed(file);
  ASSERT_TRUE(std::holds_alternative<brevio::RssFeed>(whole));
  EXPECT_EQ(std::get<brevio::RssFeed>(whole).items.size(), static_cast<std::size_t>(total));
  EXPECT_EQ(std::get<brevio::RssFeed>(whole).itemsLeftOut, 0u);
}

// A run killed after a download landed and before it replaced the cached copy leaves the landed
// file: the next start removes it with the other temporaries, and keeps the cached copy.
TEST(NewsFeedFetchTest, ALandedDownloadLeftByAKillIsRemovedAtTheNextStart) {
  testsupport::ScratchFolder scratch("news-landing");
  const engine::Files files(scratch.path(), scratch.path());
  const fs::path first = brevio::newsLandingPath(files), second = brevio::newsLandingPath(files);
  EXPECT_NE(first, second) << "overlapping downloads land apart";
  for (const fs::path& p : {first, second, files.cachePath(brevio::kNewsCacheFile)}) {
    ASSERT_TRUE(engine::Files::writeAtomic(p, "<rss/>"));
  }
  EXPECT_EQ(files.removeLeftoverTemporaries().size(), 2u);
  EXPECT_FALSE(fs::exists(first) || fs::exists(second));
  EXPECT_TRUE(fs::exists(files.cachePath(brevio::kNewsCacheFile)));
}

TEST(NewsFeedFetchTest, AtMostThreeReachabilityNoticesAreActedUpon) {
  testsupport::TestEngine engine;
  ASSERT_FALSE(engine->files().prepareCaches().has_value());
  NewsHost host;
  host.setReply({200, rssOf(5)});
  engine::Http http(engine->runtime());
  engine::Reachability reach(engine->runtime());
  brevio::Globals globals;
  brevio::Settings settings;
  settings.host = host.address();
  settings.newsFeedAddress = host.address() + "/quenwick/rss";
  brevio::ViewContext context(
      *engine, globals, settings, [] { return brevio::CalendarDate{2026, 12, 23}; }, http, &reach);
  brevio::NewsFeedFetch fetch(context);
  std::vector<std::size_t> delivered;  // the item counts of each delivery
  fetch.fetch([&](std::vector<brevio::RssItem> items) { delivered.push_back(items.size()); });
  const auto pump = [&](int ms) { engine->runtime().advance(Ms{ms}); };

  pump(100);  // notice 1: reachable
  EXPECT_EQ(host.newsRequests, 1);
  EXPECT_EQ(delivered, (std::vector<std::size_t>{5}));
  EXPECT_TRUE(fetch.listening());
  const int port = host.port();
  host.stop();
  pump(2500);  // notice 2: unreachable, the cached copy
  EXPECT_EQ(host.newsRequests, 1);
  EXPECT_EQ(delivered, (std::vector<std::size_t>{5, 5}));
  host.setReply({200, rssOf(7)});
  host.start(port);
  pump(2500);  // notice 3: reachable, a second download; the listener goes
  EXPECT_EQ(host.newsRequests, 2);
  EXPECT_EQ(delivered, (std::vector<std::size_t>{5, 5, 7}));
  EXPECT_FALSE(fetch.listening());
  EXPECT_FALSE(reach.hasListener(host.address()));
  host.stop();
  pump(2500);
  host.start(port);
  pump(2500);
  EXPECT_EQ(host.newsRequests, 2);
  EXPECT_EQ(delivered.size(), 3u);
  EXPECT_EQ(engine::Files::read(engine->files().cachePath("storedRSS.rss")), rssOf(7));
  EXPECT_TRUE(engine->native().openAlerts().empty());
}

// A second fetch (a newer list) replaces the fetcher's own listener only: a story feed listener
// on the same host stays.
TEST(NewsFeedFetchTest, ANewFetchReplacesOnlyItsOwnListener) {
  testsupport::TestEngine engine;
  ASSERT_FALSE(engine->files().prepareCaches().has_value());
  NewsHost host;
  host.setReply({200, rssOf(3)});
  engine::Http http(engine->runtime());
  engine::Reachability reach(engine->runtime());
  brevio::Globals globals;
  brevio::Settings settings;
  settings.host = host.address();
  settings.newsFeedAddress = host.address() + "/quenwick/rss";
  brevio::ViewContext context(
      *engine, globals, settings, [] { return brevio::CalendarDate{2026, 12, 23}; }, http, &reach);
  int feedNotices = 0;
  const auto feed =
      reach.addListener(host.address(), [&](const engine::ReachabilityNotice&) { ++feedNotices; });
  brevio::NewsFeedFetch fetch(context);
  int first = 0, second = 0;
  fetch.fetch([&](std::vector<brevio::RssItem>) { ++first; });
  fetch.fetch([&](std::vector<brevio::RssItem>) { ++second; });
  engine->runtime().advance(Ms{100});
  EXPECT_EQ(first, 0);  // the older fetch's listener went before its first notice
  EXPECT_EQ(second, 1);
  EXPECT_EQ(host.newsRequests, 1);
  EXPECT_EQ(feedNotices, 1);
  EXPECT_TRUE(reach.hasListener(feed));
}

TEST_F(NewsScenario, AResultAfterTheUserLeftIsDroppedButTheCacheIsReplaced) {
  launch("phone", {200, rssOf(4)});
  ASSERT_TRUE(testsupport::passed(t().tap("About")));
  pump(300);
  ASSERT_TRUE(testsupport::passed(t().tap("Latest from velmora.example")));
  // The user leaves by the tab bar before the first notice has come.
  ASSERT_TRUE(testsupport::passed(t().tap("Brevio")));
  pump(600);
  EXPECT_EQ(host_->newsRequests, 1);
  EXPECT_EQ(cached(), rssOf(4));
  EXPECT_EQ(phone()->newsList(), nullptr);
  EXPECT_FALSE(t().shows("Item 2"));
  EXPECT_TRUE(t().shows("Workshops & Courses"));
}

TEST_F(NewsScenario, ANewerListDoesNotTakeAnOlderListsRows) {
  launch("phone", {200, rssOf(4)});
  openPhoneNews(0);
  auto first = phone()->newsList();
  // Back to About and in again before the first list's notice has come.
  phone()->backFromNewsList();
  pump(300);
  ASSERT_TRUE(testsupport::passed(t().tap("Latest from velmora.example")));
  pump(600);
  auto second = phone()->newsList();
  ASSERT_NE(first, second);
  EXPECT_EQ(first->table(), nullptr);
  ASSERT_NE(second->table(), nullptr);
  EXPECT_EQ(second->table()->rowCount(), 3u);
}

TEST_F(NewsScenario, BackFromAnArticleRestoresThePositionWithoutADownload) {
  launch("phone", {200, rssOf(20)});
  openPhoneNews();
  auto table = phone()->newsList()->table();
  ASSERT_TRUE(table);
  t().drag(160, 400, 160, 150, Ms{300});
  pump(3000);
  const double offset = table->contentOffset();
  ASSERT_LT(offset, -100);
  ASSERT_TRUE(testsupport::passed(t().tap("Item 14")));
  pump(400);
  EXPECT_EQ(phone()->aboutDepth(), 3);
  EXPECT_EQ(phone()->newsList(), nullptr);  // removed once the article slid in
  EXPECT_TRUE(t().shows("ITEM 14..."));
  EXPECT_TRUE(t().shows("Item 14\n\n"));
  EXPECT_TRUE(t().shows("Text of item 14 RD"));
  EXPECT_TRUE(t().shows("View on our website?"));
  EXPECT_TRUE(std::find(console_.begin(), console_.end(), "  [title] => \"Item 14\"") !=
              console_.end());

  ASSERT_TRUE(testsupport::passed(t().tapImage("images/backBtn@2.png")));
  pump(400);
  EXPECT_EQ(phone()->aboutDepth(), 2);
  EXPECT_EQ(host_->newsRequests, 1);
  ASSERT_TRUE(phone()->newsList() && phone()->newsList()->table());
  EXPECT_EQ(phone()->newsList()->table()->contentOffset(), offset);
  EXPECT_EQ(phone()->newsArticle(), nullptr);
  EXPECT_TRUE(t().shows("Item 14"));

  // Back to the About page: the list slides away, the About page comes in from the left.
  ASSERT_TRUE(testsupport::passed(t().tapImage("images/backBtn@2.png")));
  pump(400);
  EXPECT_EQ(phone()->aboutDepth(), 1);
  EXPECT_EQ(phone()->newsList(), nullptr);
  EXPECT_TRUE(t().shows("Latest from velmora.example"));
}

TEST_F(NewsScenario, TheArticlesButtonOpensTheLinkWithQuenwickInPlaceOfTheZeros) {
  launch("phone", {200, rssOf(3)});
  openPhoneNews();
  ASSERT_TRUE(testsupport::passed(t().tap("Item 2")));
  pump(400);
  ASSERT_TRUE(testsupport::passed(t().tap("View on our website?")));
  pump(50);
  EXPECT_NE(t().log().find("http://127.0.0.1/quenwick/news/2"), std::string::npos) << t().log();
}

TEST_F(NewsScenario, BackFromAnArticleWithoutACachedCopyShowsTheAlert) {
  launch("phone", {200, rssOf(3)});
  openPhoneNews();
  ASSERT_TRUE(testsupport::passed(t().tap("Item 2")));
  pump(400);
  ASSERT_TRUE(fs::remove(cacheFile()));
  ASSERT_TRUE(testsupport::passed(t().tapImage("images/backBtn@2.png")));
  pump(400);
  EXPECT_EQ(rssAlerts(), 1);
  EXPECT_TRUE(t().shows("Loading..."));
}

// The story feed and the news list watch the same host: a news list opened while a reload waits
// for its first notice leaves the reload's listener in place, so the reload still goes out.
TEST_F(NewsScenario, TheNewsListDoesNotSilenceAWaitingFeedReload) {
  launch("phone");
  ASSERT_TRUE(testsupport::passed(t().tap("About")));
  pump(300);
  const int feeds = host_->feedRequests;
  auto* before = phone();
  app_->getAppInformation();
  ASSERT_TRUE(testsupport::passed(t().tap("Latest from velmora.example")));
  pump(1500);
  EXPECT_EQ(host_->feedRequests, feeds + 1);
  EXPECT_EQ(host_->newsRequests, 1);
  EXPECT_NE(phone(), before);  // the reply rebuilt the main scene
}

class TabletNewsScenario : public NewsScenario,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(TabletNewsScenario, EntryEightListsTheNewsAndTwoQuickTapsOpenOneArticle) {
  launch(GetParam(), {200, rssOf(5, 4)});
  openTabletNews();
  auto* s = tablet();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->currentPage(), brevio::TabletPage::About);
  EXPECT_EQ(s->aboutDepth(), 1);
  EXPECT_EQ(s->headerTitle()->text(), "NEWS");
  EXPECT_FALSE(t().shows("Item 1"));
  for (const char* shown : {"Item 2", "Item 3", "No Text", "Item 5"}) {
    EXPECT_TRUE(t().shows(shown)) << shown;
  }
  EXPECT_EQ(s->scroller().content().get(), &s->newsListPanel());

  ASSERT_TRUE(testsupport::passed(t().tap("Item 2")));
  pump(100);
  ASSERT_TRUE(testsupport::passed(t().tap("Item 3")));  // still on screen, sliding out
  pump(400);
  EXPECT_EQ(s->aboutDepth(), 2);
  ASSERT_NE(s->newsArticle(), nullptr);
  EXPECT_EQ(s->newsArticle()->texts().heading, "Item 2\n\n");
  EXPECT_EQ(s->headerTitle()->text(), "ITEM 2...");
  EXPECT_EQ(s->scroller().content().get(), &s->articlePanel());

  ASSERT_TRUE(testsupport::passed(t().tapImage("images/backBtn@2.png")));
  pump(400);
  EXPECT_EQ(s->aboutDepth(), 1);
  EXPECT_EQ(s->headerTitle()->text(), "NEWS");
  EXPECT_EQ(s->headerButtons().numChildren(), 0u);
  EXPECT_EQ(host_->newsRequests, 1);
  EXPECT_TRUE(t().shows("Item 3"));
}

TEST_P(TabletNewsScenario, TheNewsHeaderHoldsNoControlOfAnEarlierStory) {
  launch(GetParam());
  ASSERT_TRUE(testsupport::passed(t().tap("Latest Opportunities")));
  pump(400);
  ASSERT_TRUE(testsupport::passed(t().tap("Latest Opportunities")));  // the guard has reset
  pump(400);
  tablet()->showStoryDetail(brevio::kLatestIndex, 0);
  pump(400);
  ASSERT_GT(tablet()->headerButtons().numChildren(), 0u);  // the back button and the star
  pump(300);
  openTabletNews();
  EXPECT_EQ(tablet()->headerButtons().numChildren(), 0u);
  EXPECT_EQ(tablet()->headerTitle()->text(), "NEWS");
}

TEST_P(TabletNewsScenario, ALongTitleIsCutAtAWholeWordWithDots) {
  const std::string full =
      "A very long news title that runs on far past the width of one tablet row to be cut";
  const std::string feed =
      "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><item><title>First</title></item>"
      "<item><title>" + full + "</title></item></channel></rss>";
  launch(GetParam(), {200, feed});
  openTabletNews();
  int cut = 0;
  for (const std::string& text : t().finder().shownTexts()) {
    if (text.size() < 4 || !text.ends_with("...")) continue;
    const std::string kept = text.substr(0, text.size() - 3);
    if (full.starts_with(kept) && full[kept.size()] == ' ' && kept.size() > 20) ++cut;
  }
  EXPECT_EQ(cut, 1) << t().dump();
  EXPECT_FALSE(t().shows(full));
}

INSTANTIATE_TEST_SUITE_P(Tablets, TabletNewsScenario, ::testing::Values("tablet", "tablet3"));

}  // namespace
// A feed in windows-1252, as its declaration says, with a numeric reference to a Latin-1 letter:
// on every profile the row, the heading and the text show the feed's own letters and quotes.
class DeclaredEncodingNewsScenario : public NewsScenario,
                                     public ::testing::WithParamInterface<const char*> {
 protected:
  // Launches the profile with `feed` as the news and opens the news list, as that profile's
  // user reaches it.
  void openNewsOf(const std::string& feed) {
    const std::string device = GetParam();
    launch(GetParam(), {200, feed});
    if (device.starts_with("tablet")) {
      openTabletNews();
    } else {
      openPhoneNews();
    }
  }
};

TEST_P(DeclaredEncodingNewsScenario, AWindows1252FeedShowsItsOwnLetters) {
  const std::string feed =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><rss version=\"2.0\"><channel>"
      "<item><title>First</title></item>"
      "<item><title>Caf\xE9 \x93Open\x94 d\x92or</title>"
      "<description>&lt;p&gt;Cr\xE8me &#233;t\xE9 \x96 &#169; 2026&lt;/p&gt;</description>"
      "<link>http://127.0.0.1/00000000news/2</link></item></channel></rss>";
  openNewsOf(feed);
  const std::string row = "Caf\u00E9 \u201COpen\u201D d\u2019or";
  ASSERT_TRUE(t().shows(row)) << t().dump();
  ASSERT_TRUE(testsupport::passed(t().tap(row)));
  pump(400);
  EXPECT_TRUE(t().shows("Caf\u00E9 \u201Copen\u201D d\u2019or\n\n"));
  EXPECT_TRUE(t().shows("Cr\u00E8me \u00E9t\u00E9 \u2013 \u00A9 2026"));
  // The cached copy is the feed as it was sent, byte for byte.
  EXPECT_EQ(cached(), feed);
}

// A feed that writes each value on its own indented lines and keeps entities in its titles, as
// real feed generators do: the row and the heading show the title trimmed and decoded, the
// article's text starts at its first word and the link gets its button.
TEST_P(DeclaredEncodingNewsScenario, IndentedValuesAndTitleEntitiesShowAsText) {
  const std::string feed =
      "<?xml version=\"1.0\"?>\n<rss version=\"2.0\">\n  <channel>\n"
      "    <item>\n      <title>\n        First\n      </title>\n    </item>\n"
      "    <item>\n      <title>\n        pretty printed &amp;pound;5 &amp;#x20AC;\n      </title>\n"
      "      <description>\n        The text.\n      </description>\n"
      "      <link>\n        http://127.0.0.1/00000000news/2\n      </link>\n    </item>\n"
      "  </channel>\n</rss>\n";
  openNewsOf(feed);
  const std::string row = "pretty printed \u00A35 \u20AC";
  ASSERT_TRUE(t().shows(row)) << t().dump();
  ASSERT_TRUE(testsupport::passed(t().tap(row)));
  pump(400);
  EXPECT_TRUE(t().shows("Pretty printed \u00A35 \u20AC\n\n"));
  EXPECT_TRUE(t().shows("The text."));
  EXPECT_TRUE(t().shows("View on our website?"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, DeclaredEncodingNewsScenario,
                         ::testing::Values("phone", "android", "tablet", "tablet3"));

}  // namespace scenario
