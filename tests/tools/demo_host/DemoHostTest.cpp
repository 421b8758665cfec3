#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "demo_host/DemoHost.h"
#include "demo_host/Responses.h"
#include "engine/json/Json.h"
#include "services/feed/StoryDecode.h"

namespace {

namespace dh = brevio::demo_host;

const dh::Date kToday = dh::parseIsoDate("2024-03-15").value();

std::shared_ptr<const dh::DemoData> demoData() {
  auto loaded = dh::loadDemoData(std::string(BREVIO_SOURCE_ROOT) + "/data/demo");
  EXPECT_TRUE(loaded.data.has_value()) << loaded.error;
  return std::make_shared<const dh::DemoData>(std::move(loaded.data).value_or(dh::DemoData{}));
}

// Demo data holding only `stories`, a JSON list in the data file's form.
dh::DemoData dataOf(const std::string& stories) {
  dh::DemoData data;
  const auto decoded = engine::decodeJson(stories);
  EXPECT_TRUE(decoded.ok()) << decoded.error;
  if (!decoded.ok() || decoded.value->asArray() == nullptr) return data;
  for (const engine::JsonValue& s : *decoded.value->asArray())
    data.stories.push_back(*s.asObject());
  return data;
}

std::vector<std::string> idsOf(const std::vector<brevio::Story>& stories) {
  std::vector<std::string> ids;
  for (const brevio::Story& s : stories) ids.push_back(s.id.value_or("?"));
  return ids;
}

// The demo host's routes on a free loopback port, with a fixed today.
class DemoHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = demoData();
    dh::installRoutes(server, data, [] { return kToday; });
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
  }
  void TearDown() override {
    server.stop();
    thread.join();
  }

  httplib::Result post(const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    return client.Post(path.c_str(), "", "application/x-www-form-urlencoded");
  }
  httplib::Result get(const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    return client.Get(path.c_str());
  }

  std::shared_ptr<const dh::DemoData> data;
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_F(DemoHostTest, TheAllFeedServesEveryStoryWithResolvedDates) {
  const auto res = post("/brevio/api/all/limit/500");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(res->body, dh::feedReply(*data, std::nullopt, 500, kToday));
  const auto feed = brevio::decodeStoryFeed(res->body);
  ASSERT_TRUE(feed.good());
  EXPECT_EQ(feed.feed.result.size(), data->stories.size());
  for (const brevio::Story& s : feed.feed.result) {
    ASSERT_TRUE(s.published_date.has_value()) << s.id.value_or("?");
    for (const auto& date : {s.published_date, s.expiry_date, s.event_date}) {
      if (!date) continue;
      EXPECT_EQ(date->size(), 19u) << *date;
      EXPECT_EQ(date->substr(10), " 00:00:00") << *date;
      EXPECT_TRUE(*date == "0000-00-00 00:00:00" || dh::parseIsoDate(date->substr(0, 10))) << *date;
    }
  }
}

TEST_F(DemoHostTest, LimitsAndRegions) {
  const auto five = brevio::decodeStoryFeed(post("/brevio/api/all/limit/5")->body);
  ASSERT_TRUE(five.good());
  EXPECT_EQ(five.feed.result.size(), 5u);

  const auto some = brevio::decodeStoryFeed(post("/brevio/api/regions/2,7/limit/500")->body);
  ASSERT_TRUE(some.good());
  EXPECT_GT(some.feed.result.size(), 2u);
  EXPECT_LT(some.feed.result.size(), data->stories.size());
  for (const brevio::Story& s : some.feed.result) {
    const auto regions = dh::regionNumbers(s.regions.value_or(""));
    EXPECT_TRUE(std::count(regions.begin(), regions.end(), 2) +
                    std::count(regions.begin(), regions.end(), 7) >
                0)
        << s.regions.value_or("none");
  }
  // Every story of those regions is there.
  std::size_t expected = 0;
  for (const auto& story : data->stories) {
    const auto regions = dh::regionNumbers(dh::fieldText(story, "regions").value_or(""));
    if (std::count(regions.begin(), regions.end(), 2) +
        std::count(regions.begin(), regions.end(), 7))
      ++expected;
  }
  EXPECT_EQ(some.feed.result.size(), expected);

  for (const char* path : {"/brevio/api/regions/99/limit/500", "/brevio/api/all/limit/0",
                           "/brevio/api/regions/x/limit/500"}) {
    const auto res = post(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 200) << path;
    EXPECT_EQ(res->body, R"({"response":0,"result":[]})") << path;
  }
  EXPECT_EQ(post("/brevio/api/all/limit/lots")->status, 404);
  EXPECT_EQ(post("/brevio/api/all/limit/99999999999999999999999")->status, 404);
}

TEST_F(DemoHostTest, StoryPages) {
  const auto apostrophe = get("/brevio/post/1002");
  ASSERT_TRUE(apostrophe);
  EXPECT_EQ(apostrophe->status, 200);
  EXPECT_NE(apostrophe->body.find("<h1>Artists&#39; Research Fund"), std::string::npos);

  const auto numericId = get("/brevio/post/1006");  // the data gives this id as a JSON number
  ASSERT_TRUE(numericId);
  EXPECT_EQ(numericId->status, 200);

  const auto untitled = get("/brevio/post/3009");
  ASSERT_TRUE(untitled);
  EXPECT_NE(untitled->body.find("<h1>No Title</h1>"), std::string::npos);

  EXPECT_EQ(get("/brevio/post/999999")->status, 404);
}

TEST_F(DemoHostTest, TheNewsFeedIsRss) {
  const auto res = get("/quenwick/rss");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/rss+xml", 0), 0u);
  const std::string& rss = res->body;
  EXPECT_EQ(rss.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"", 0), 0u);
  std::size_t items = 0;
  for (auto at = rss.find("<item>"); at != std::string::npos; at = rss.find("<item>", at + 1)) {
    ++items;
  }
  EXPECT_EQ(items, data->news.size());
  // Links point back at the address the host was reached at.
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_NE(rss.find("<link>" + base + "/00000000news/1</link>"), std::string::npos);
  // CDATA carries the maker's entities as written; escaped text carries them escaped once.
  EXPECT_NE(rss.find("<![CDATA[<p>This year&rsquo;s Open Studios"), std::string::npos);
  EXPECT_NE(rss.find("&lt;p&gt;Our programme for artists this year:&lt;/p&gt;"), std::string::npos);
  EXPECT_NE(rss.find("&amp;#9679;;"), std::string::npos);
  EXPECT_NE(rss.find("<pubDate>Thu, 14 Mar 2024 09:00:00 +0000</pubDate>"), std::string::npos);

  EXPECT_EQ(get("/quenwick/news/1")->status, 200);
  EXPECT_EQ(get("/quenwick/news/0")->status, 404);
  EXPECT_EQ(get("/quenwick/news/100")->status, 404);
}

TEST_F(DemoHostTest, PostcodeLookup) {
  struct Case {
    const char* query;
    const char* lat;  // nullptr: nothing found
    const char* lon;
  };
  const Case cases[] = {{"M1 1AE, UK", "53.4773", "-2.2309"},
                        {"m1 1ae", "53.4773", "-2.2309"},
                        {"M11AE, uk", "53.4773", "-2.2309"},
                        {"E8 3RL, UK", "51.5457", "-0.0556"},
                        {"LS6 9ZZ, UK", nullptr, nullptr},
                        {", UK", nullptr, nullptr},
                        {"", nullptr, nullptr}};
  for (const Case& c : cases) {
    const auto res =
        get("/search?q=" + httplib::detail::encode_query_param(c.query) + "&format=json");
    ASSERT_TRUE(res) << c.query;
    EXPECT_EQ(res->status, 200);
    const auto json = engine::decodeJson(res->body);
    ASSERT_TRUE(json.ok()) << res->body;
    const auto* places = json.value->asArray();
    ASSERT_NE(places, nullptr);
    if (c.lat == nullptr) {
      EXPECT_TRUE(places->empty()) << c.query;
      continue;
    }
    ASSERT_EQ(places->size(), 1u) << c.query;
    EXPECT_EQ(*(*places)[0].find("lat")->asString(), c.lat);
    EXPECT_EQ(*(*places)[0].find("lon")->asString(), c.lon);
  }
  EXPECT_EQ(get("/search?q=M1%201AE")->status, 400);
}

TEST_F(DemoHostTest, PostFormAndSurvey) {
  const auto form = get("/brevio/brevio-post.php");
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 200);
  EXPECT_NE(form->body.find("<form method=\"post\" action=\"/brevio/brevio-post.php\">"),
            std::string::npos);

  httplib::Client client("127.0.0.1", port);
  const auto sent = client.Post("/brevio/brevio-post.php",
                                httplib::Params{{"title", "<b>Open call</b>"}, {"text", "x"}});
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200);
  EXPECT_NE(sent->body.find("&quot;&lt;b&gt;Open call&lt;/b&gt;&quot;"), std::string::npos);
  EXPECT_EQ(sent->body.find("<b>Open call"), std::string::npos);

  EXPECT_EQ(get("/survey")->status, 200);
}

// What the demo data must offer the app's screens, checked on the served feed.
TEST(DemoData, CoversTheCasesTheAppTellsApart) {
  const auto data = demoData();
  const auto feed = brevio::decodeStoryFeed(dh::feedReply(*data, std::nullopt, 500, kToday));
  ASSERT_TRUE(feed.good());
  std::set<std::string> categories, regionsSeen, courseDays;
  std::map<std::string, int> coursesPerDay;
  int expiring[3] = {0, 0, 0};  // yesterday, today, tomorrow
  int lastWeek = 0, endOfLastMonth = 0, untitled = 0, hashTitle = 0, apostrophes = 0;
  int courseWithoutDate = 0, noticesWithPostcode = 0;
  for (const brevio::Story& s : feed.feed.result) {
    categories.insert(s.category.value_or("?"));
    for (int r : dh::regionNumbers(s.regions.value_or(""))) regionsSeen.insert(std::to_string(r));
    const std::string expiry = s.expiry_date.value_or("").substr(0, 10);
    const std::string event = s.event_date.value_or("").substr(0, 10);
    const std::string& due = s.category == "c" ? event : expiry;
    expiring[0] += due == "2024-03-14";
    expiring[1] += due == "2024-03-15";
    expiring[2] += due == "2024-03-16";
    const std::string pub = s.published_date.value_or("").substr(0, 10);
    lastWeek += pub >= "2024-03-08" && pub <= "2024-03-15";
    endOfLastMonth += pub >= "2024-02-24" && pub <= "2024-02-29";
    untitled += !s.title.has_value();
    hashTitle += s.title && s.title->find('#') != std::string::npos;
    apostrophes += s.title && s.title->find('\'') != std::string::npos;
    if (s.category == "c") {
      if (s.event_date) {
        ++coursesPerDay[event];
      } else {
        ++courseWithoutDate;
      }
    }
    noticesWithPostcode += s.category == "f" && s.postcode.has_value();
  }
  EXPECT_GE(feed.feed.result.size(), 55u);
  EXPECT_EQ(categories, (std::set<std::string>{"a", "c", "d", "e", "f"}));
  EXPECT_EQ(regionsSeen.size(), 10u);
  EXPECT_GT(expiring[0], 0);
  EXPECT_GT(expiring[1], 0);
  EXPECT_GT(expiring[2], 0);
  EXPECT_GT(lastWeek, 5);
  EXPECT_GT(endOfLastMonth, 3);
  EXPECT_EQ(untitled, 1);
  EXPECT_EQ(hashTitle, 1);
  EXPECT_GT(apostrophes, 2);
  EXPECT_EQ(courseWithoutDate, 1);
  EXPECT_GT(noticesWithPostcode, 8);
  int thisMonthDays = 0, nextMonthDays = 0, busiest = 0;
  for (const auto& [day, n] : coursesPerDay) {
    thisMonthDays += day.rfind("2024-03", 0) == 0;
    nextMonthDays += day.rfind("2024-04", 0) == 0;
    busiest = std::max(busiest, n);
  }
  EXPECT_GT(thisMonthDays, 2);
  EXPECT_GT(nextMonthDays, 2);
  EXPECT_EQ(busiest, 3);
}

namespace listing {

// Today is 2024-03-15. Relative dates are compared once resolved: "month-1:30" is the 29th of
// February, older than "-3d", though its text sorts after it.
const char* const kStories = R"([
  {"id": "a1", "category": "a", "published_date": "-3d"},
  {"id": "c1", "category": "c", "published_date": "-1d", "event_date": "+5d"},
  {"id": "d1", "category": "d", "published_date": "month-1:30"},
  {"id": "f1", "category": "f"},
  {"id": "c2", "category": "c", "published_date": "-2d", "event_date": "+1d"},
  {"id": "e1", "category": "e", "published_date": "today"},
  {"id": "c3", "category": "c", "published_date": "today"},
  {"id": "f2", "category": "f", "published_date": "-3d"},
  {"id": "c4", "category": "c", "published_date": "-9d", "event_date": "+5d"},
  {"id": "c5", "category": "c", "published_date": "-5d", "event_date": "0000-00-00 00:00:00"}
])";

TEST(ListingOrder, NewestPublishedFirstThenTheCoursesBySoonestEvent) {
  const dh::DemoData data = dataOf(kStories);
  // e1 is today's; a1 and f2 tie and keep the data's order; f1 has no published date. Then the
  // courses: c2 tomorrow; c1 and c4 on one day, the newer first; c3 and c5 without a day last.
  const std::vector<std::string> all = {"e1", "a1", "f2", "d1", "f1", "c2", "c1", "c4", "c3", "c5"};
  const auto feed = brevio::decodeStoryFeed(dh::feedReply(data, std::nullopt, 500, kToday));
  ASSERT_TRUE(feed.good());
  EXPECT_EQ(idsOf(feed.feed.result), all);

  // A limit keeps the first stories of that order.
  const auto three = brevio::decodeStoryFeed(dh::feedReply(data, std::nullopt, 3, kToday));
  ASSERT_TRUE(three.good());
  EXPECT_EQ(idsOf(three.feed.result), (std::vector<std::string>{"e1", "a1", "f2"}));
}

// The bundled data, served: the same order holds, so the Workshops list shows each event day
// under one header.
TEST(ListingOrder, TheDemoFeedIsInListingOrder) {
  const auto data = demoData();
  const auto feed = brevio::decodeStoryFeed(dh::feedReply(*data, std::nullopt, 500, kToday));
  ASSERT_TRUE(feed.good());
  const auto day = [](const std::optional<std::string>& field) -> std::string {
    const std::string d = field.value_or("").substr(0, 10);
    return d == "0000-00-00" || d.empty() ? "9999-99-99" : d;  // no date sorts last
  };
  bool inCourses = false;
  const brevio::Story* previous = nullptr;
  std::set<std::string> daysSeen;
  for (const brevio::Story& s : feed.feed.result) {
    const bool course = s.category == "c";
    EXPECT_TRUE(course || !inCourses) << *s.id << " comes after the courses";
    if (previous != nullptr && course == (previous->category == "c")) {
      if (course) {
        EXPECT_LE(day(previous->event_date), day(s.event_date)) << *s.id;
        if (day(previous->event_date) == day(s.event_date)) {
          EXPECT_GE(day(previous->published_date), day(s.published_date)) << *s.id;
        }
      } else {
        EXPECT_GE(day(previous->published_date), day(s.published_date)) << *s.id;
      }
    }
    if (course) daysSeen.insert(day(s.event_date));
    inCourses = inCourses || course;
    previous = &s;
  }
  EXPECT_GT(daysSeen.size(), 5u);
}

// Today is 2024-03-15: a1 and c3 were published this week, c1 on the 24th of February, so the
// three are latest; c2 in January and d1 nine days ago are not. a2 has closed.
const char* const kPageStories = R"([
  {"id": "a1", "category": "a", "title": "Open call", "text": "Apply now.",
   "published_date": "-1d", "expiry_date": "+3d"},
  {"id": "a2", "category": "a", "title": "Closed call", "published_date": "-30d",
   "expiry_date": "-1d"},
  {"id": "c3", "category": "c", "title": "Any day", "published_date": "-2d"},
  {"id": "c1", "category": "c", "title": "Print & <Press> \"Open\" 'Day'",
   "text": "Bring <ink> & paper.", "published_date": "month-1:24", "event_date": "+2d"},
  {"id": "c2", "category": "c", "title": "Drawing today", "published_date": "month-2:10",
   "event_date": "today", "expiry_date": "0000-00-00 00:00:00"},
  {"id": "d1", "category": "d", "title": "Advice line", "text": "none",
   "published_date": "-9d", "expiry_date": "0000-00-00 00:00:00"},
  {"id": "f1", "category": "f", "published_date": "today", "expiry_date": "+9d"}
])";

std::size_t at(const std::string& page, const std::string& part) {
  const auto i = page.find(part);
  EXPECT_NE(i, std::string::npos) << part;
  return i;
}

TEST(ListingsPage, TheMenuWithCountsThenTheCurrentStories) {
  const std::string page = dh::listingsPage(dataOf(kPageStories), kToday);
  // The seven menu entries in order, with the number of stories each lists.
  std::size_t last = 0;
  for (const char* entry : {"Funding, Commissions, Platforms &amp; Calls For Artists</a> (1)",
                            "Workshops &amp; Courses</a> (3)", "Websites &amp; Services</a> (1)",
                            "Jobs &amp; Unpaid Opportunities</a> (0)", "Rudovi Veza</a> (1)",
                            "<li>Favourites (0)</li>", "Latest Opportunities</a> (4)"}) {
    const std::size_t i = at(page, entry);
    EXPECT_GT(i, last) << entry;
    last = i;
  }
  EXPECT_EQ(page.find("Closed call"), std::string::npos) << "a closed story is not listed";

  // Story texts are escaped, quotes included; a missing title shows as "No Title", the text
  // "none" shows no paragraph.
  EXPECT_NE(page.find("<h3>Print &amp; &lt;Press&gt; &quot;Open&quot; &#39;Day&#39;</h3>"),
            std::string::npos);
  EXPECT_NE(page.find("<p>Bring &lt;ink&gt; &amp; paper.</p>"), std::string::npos);
  EXPECT_EQ(page.find("<Press>"), std::string::npos);
  EXPECT_EQ(page.find("<ink>"), std::string::npos);
  EXPECT_NE(page.find("<h3>No Title</h3>"), std::string::npos);
  EXPECT_EQ(page.find("<p>none</p>"), std::string::npos);

  // The dates, resolved; an empty server date is no date.
  EXPECT_NE(page.find("Published 2024-02-24 &middot; Event date 2024-03-17"), std::string::npos);
  EXPECT_NE(page.find("Published 2024-03-14 &middot; Closing date 2024-03-18"), std::string::npos);
  EXPECT_NE(page.find("<p class=\"dates\">Published 2024-03-06</p>"), std::string::npos);

  // The courses by event day, the undated one last; then the Latest links in feed order.
  EXPECT_LT(at(page, "<h3>Drawing today"), at(page, "<h3>Print &amp;"));
  EXPECT_LT(at(page, "<h3>Print &amp;"), at(page, "<h3>Any day"));
  const std::size_t latest = at(page, "<h2>Latest Opportunities</h2>");
  EXPECT_LT(at(page, "<h2>Rudovi Veza</h2>"), latest);
  const std::string links = page.substr(latest);
  EXPECT_LT(at(links, "<a href=\"#story-f1\">No Title</a>"),
            at(links, "<a href=\"#story-a1\">Open call</a>"));
  EXPECT_LT(at(links, "#story-a1"), at(links, "#story-c1"));
  EXPECT_LT(at(links, "#story-c1"), at(links, "#story-c3"));
  EXPECT_EQ(links.find("#story-c2"), std::string::npos);
  EXPECT_EQ(links.find("#story-d1"), std::string::npos);
}

}  // namespace listing

TEST_F(DemoHostTest, TheListingsPageIsServedAtTheRoot) {
  const auto res = get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(res->body, dh::listingsPage(*data, kToday));
  EXPECT_EQ(res->body.rfind("<!DOCTYPE html>", 0), 0u);
  // The story without a title, and a title with an apostrophe, escaped.
  EXPECT_NE(res->body.find("<h3>No Title</h3>"), std::string::npos);
  EXPECT_NE(res->body.find("<h3>Artists&#39; Research Fund"), std::string::npos);
}

}  // namespace
