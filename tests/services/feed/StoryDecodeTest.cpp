#include <gtest/gtest.h>

#include <string>

#include "services/feed/StoryDecode.h"
#include "services/feed/StoryListCut.h"

namespace {

using brevio::decodeStoryFeed;
using brevio::FeedDecodeOptions;

// Every reply, however short, goes through the cut of oversized replies.
const FeedDecodeOptions kCutEveryReply{brevio::kFeedLimit, 0};
// Every reply read into simdjson's tree first, the other way the decoder knows.
const FeedDecodeOptions kThroughTree{brevio::kFeedLimit, FeedDecodeOptions{}.wholeParseBytes, true};

// `n` stories with ids 1..n, `extra` written after each story's id, joined by commas.
std::string storiesOf(int n, const std::string& extra = "") {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) out += ',';
    out += R"({"id":")" + std::to_string(i) + '"' + extra + '}';
  }
  return out;
}

std::string replyOf(int n, const std::string& extra = "") {
  return R"({"response":1,"result":[)" + storiesOf(n, extra) + "]}";
}

TEST(StoryDecode, ReplyVerdicts) {
  struct Case {
    const char* name;
    std::string body;
    bool isObject;
    bool hasList;
    bool good;
  };
  const Case cases[] = {
      {"good", R"({"response":1,"result":[{"id":"1"}]})", true, true, true},
      {"good, empty list", R"({"response":1,"result":[]})", true, true, true},
      {"response 1.0", R"({"response":1.0,"result":[]})", true, true, true},
      {"nothing found", R"({"response":0,"result":[]})", true, true, false},
      {"response as text", R"({"response":"1","result":[]})", true, true, false},
      {"response missing", R"({"result":[]})", true, true, false},
      {"result missing", R"({"response":1})", true, false, false},
      {"result an object", R"({"response":1,"result":{"id":"1"}})", true, false, false},
      {"result null", R"({"response":1,"result":null})", true, false, false},
      {"result text", R"({"response":1,"result":"none"})", true, false, false},
      {"later result not a list", R"({"response":1,"result":[],"result":3})", true, false, false},
      {"later response 0", R"({"response":1,"result":[],"response":0})", true, true, false},
      {"top level list", R"([{"response":1}])", false, false, false},
      {"top level number", "1", false, false, false},
      {"html", "<html><body><h1>500 Internal Server Error</h1></body></html>", false, false, false},
      {"truncated", R"({"response":1,"result":[{"id":"1","title":"Op)", false, false, false},
      {"empty body", "", false, false, false},
      {"byte-order mark", "\xEF\xBB\xBF{\"response\":1,\"result\":[]}", true, true, true},
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{\"response\":1,\"result\":[]}", false,
       false, false},
      {"only a byte-order mark", "\xEF\xBB\xBF", false, false, false},
      {"trailing text", R"({"response":1,"result":[]} x)", false, false, false},
      {"two documents", R"({"response":1,"result":[]}{})", false, false, false},
      {"raw control character in a text", "{\"response\":1,\"result\":[{\"title\":\"a\tb\"}]}",
       false, false, false},
      {"bad escape in a text", R"({"response":1,"result":[{"title":"a\qb"}]})", false, false,
       false},
      {"broken UTF-8 in a text",
       "{\"response\":1,\"result\":[{\"title\":\"a\xC3"
       "b\"}]}",
       false, false, false},
      {"response out of range", R"({"response":1e400,"result":[]})", true, true, false},
      {"broken value under an unknown key", R"({"response":1,"result":[{"x":{"a":}}]})", false,
       false, false},
      {"broken list in a story", R"({"response":1,"result":[{"x":[1,2}]})", false, false, false},
      {"broken entry that is no story", R"({"response":1,"result":[{},[1,tru]]})", false, false,
       false},
      {"broken value after the list", R"({"response":1,"result":[],"z":[}})", false, false, false},
      {"a bad escape in a long key",
       R"({"response":1,"result":[{"a_key_longer_than_fields\]":"1"}]})", false, false, false},
      {"a bad escape in a short key", R"({"response":1,"result":[{"i\d":"1"}]})", false, false,
       false},
      {"a text followed by a colon", R"({"result":[{"title":"a":},"":[{"":[true]}]},[]]})", false,
       false, false},
      {"deep nesting under an unknown key",
       R"({"response":1,"result":[],"x":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
       false, false, false},
      {"nesting under an unknown key deeper than the reader on demand follows",
       R"({"response":1,"result":[{"id":"1"}],"x":)" + std::string(500, '[') +
           std::string(500, ']') + "}",
       true, true, true},
      {"shallow nesting under an unknown key",
       R"({"response":1,"result":[],"x":)" + std::string(50, '[') + std::string(50, ']') + "}",
       true, true, true},
      {"unknown keys with good values",
       R"({"response":1,"result":[{"x":[{"y":null}]}],"z":-1.5e3})", true, true, true},
  };
  // Each reply as it is, and through the cut that larger replies take first.
  for (const FeedDecodeOptions& options : {FeedDecodeOptions{}, kCutEveryReply, kThroughTree}) {
    for (const Case& c : cases) {
      const auto r = decodeStoryFeed(c.body, options);
      const std::string name = c.name + std::string(options.wholeParseBytes ? "" : ", cut first") +
                               (options.throughTree ? ", through the tree" : "");
      EXPECT_EQ(r.isObject, c.isObject) << name;
      EXPECT_EQ(r.hasResultList, c.hasList) << name;
      EXPECT_EQ(r.good(), c.good) << name;
      EXPECT_EQ(r.error.empty(), c.isObject) << name;
    }
  }
}

TEST(StoryDecode, FieldsOfUnexpectedTypesReadAsTextOrAbsent) {
  struct Case {
    const char* json;  // the value of "title"
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {R"("Open Call")", "Open Call"},
      {R"("")", ""},
      {"42", "42"},
      {"-3", "-3"},
      {"1.5", "1.5"},
      {"2.0", "2"},
      {"18446744073709551615", "18446744073709551615"},
      {"true", "true"},
      {"false", "false"},
      {"null", std::nullopt},
      {R"(["a"])", std::nullopt},
      {R"({"a":"b"})", std::nullopt},
      {R"("Tom's \"big\" day\n")", "Tom's \"big\" day\n"},
  };
  for (const FeedDecodeOptions& options : {FeedDecodeOptions{}, kThroughTree}) {
    for (const Case& c : cases) {
      const std::string body = std::string(R"({"response":1,"result":[{"title":)") + c.json + "}]}";
      const auto r = decodeStoryFeed(body, options);
      ASSERT_TRUE(r.good()) << c.json;
      ASSERT_EQ(r.feed.result.size(), 1u);
      EXPECT_EQ(r.feed.result[0].title, c.expected)
          << c.json << (options.throughTree ? ", through the tree" : "");
    }
  }
}

// One story with a number no machine type holds must not cost the other stories: the value keeps
// its text (the register compares ids as text).
TEST(StoryDecode, NumbersOutOfRangeKeepTheirTextAndTheRestOfTheFeed) {
  struct Case {
    const char* json;  // the id of the middle story
    std::string expected;
  };
  const Case cases[] = {
      {"18446744073709551616", "18446744073709551616"},
      {"-9223372036854775809", "-9223372036854775809"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"1e400", "1e400"},
      {"-1e400", "-1e400"},
      {"1e-400", "0"},
      {"-1e-400", "-0"},
      {"2.5e1", "25"},
      {"9223372036854775807", "9223372036854775807"},
      {"-0", "0"},
  };
  for (const FeedDecodeOptions& options : {FeedDecodeOptions{}, kThroughTree}) {
    for (const Case& c : cases) {
      const std::string body = std::string(R"({"response":1,"result":[{"id":"1"},{"id":)") +
                               c.json + R"(,"title":"Middle"},{"id":"3"}]})";
      const auto r = decodeStoryFeed(body, options);
      ASSERT_TRUE(r.good()) << c.json << ": " << r.error;
      ASSERT_EQ(r.feed.result.size(), 3u) << c.json;
      EXPECT_EQ(r.feed.result[0].id, "1");
      EXPECT_EQ(r.feed.result[1].id, c.expected);
      EXPECT_EQ(r.feed.result[1].title, "Middle");
      EXPECT_EQ(r.feed.result[2].id, "3");
    }
  }
}

// Values the decoder reads are still checked: a broken one makes the reply not JSON.
TEST(StoryDecode, BrokenValuesInStoriesAreNotJson) {
  for (const char* json : {"01", "1.", "-", "+1", ".5", "1e", "0x10", "tru", "nul", "falsey"}) {
    const std::string body =
        std::string(R"({"response":1,"result":[{"id":"1"},{"id":)") + json + "}]}";
    const auto r = decodeStoryFeed(body);
    EXPECT_FALSE(r.isObject) << json;
    EXPECT_FALSE(r.good()) << json;
    EXPECT_FALSE(r.error.empty()) << json;
  }
}

// The request asks for 500 stories; a reply of more costs no more than 500, live or cached.
TEST(StoryDecode, OnlyTheFirstStoriesUpToTheLimitAreRead) {
  struct Case {
    const char* name;
    std::string body;
    std::size_t read, leftOut;
    std::string lastId;
  };
  const std::string awkward = R"(,"title":"]} \"[{ ,","x":[{"y":["]"]}])";
  const Case cases[] = {
      {"exactly the limit", replyOf(500), 500, 0, "500"},
      {"one more", replyOf(501), 500, 1, "500"},
      {"many more", replyOf(2000), 500, 1500, "500"},
      {"texts and lists that look like ends", replyOf(700, awkward), 500, 200, "500"},
      {"response after the list",
       R"({"x":[1,{}],"result":[)" + storiesOf(600) + R"(],"response":1})", 500, 100, "500"},
      {"entries that are no stories do not count",
       R"({"response":1,"result":[1,"x",{"id":"1"},[{}],{"id":"2"},{"id":"3"},null]})", 2, 1, "2"},
      {"the last result list counts",
       R"({"response":1,"result":[{"id":"a"},{"id":"b"},{"id":"c"}],"result":[{"id":"z"}]})", 1, 0,
       "z"},
      {"an escaped key is the same key",
       R"({"response":1,"res\u0075lt":[{"id":"1"},{"id":"2"},{"id":"3"}]})", 2, 1, "2"},
  };
  for (const FeedDecodeOptions cut : {FeedDecodeOptions{}, kCutEveryReply, kThroughTree}) {
    for (const Case& c : cases) {
      const std::string name = c.name + std::string(cut.wholeParseBytes ? "" : ", cut first") +
                               (cut.throughTree ? ", through the tree" : "");
      FeedDecodeOptions options = cut;
      if (c.read < 100) options.maxStories = 2;  // the short cases have a small limit
      const auto r = decodeStoryFeed(c.body, options);
      ASSERT_TRUE(r.good()) << name << ": " << r.error;
      ASSERT_EQ(r.feed.result.size(), c.read) << name;
      EXPECT_EQ(r.storiesLeftOut, c.leftOut) << name;
      EXPECT_EQ(r.feed.result.back().id, c.lastId) << name;
      EXPECT_EQ(r.feed.result.front().title.has_value(),
                c.body.find("\"title\"") != std::string::npos)
          << name;
    }
  }
}

TEST(StoryDecode, ALaterResultThatIsNoListLeavesNothingLeftOut) {
  for (FeedDecodeOptions options : {FeedDecodeOptions{}, kCutEveryReply, kThroughTree}) {
    options.maxStories = 2;
    const auto r = decodeStoryFeed(
        R"({"response":1,"result":[{"id":"a"},{"id":"b"},{"id":"c"}],"result":3})", options);
    EXPECT_TRUE(r.isObject);
    EXPECT_FALSE(r.hasResultList);
    EXPECT_TRUE(r.feed.result.empty());
    EXPECT_EQ(r.storiesLeftOut, 0u) << options.wholeParseBytes;
  }
}

// The stories past the limit are not read, but a reply broken there is still not JSON.
TEST(StoryDecode, AReplyBrokenPastTheLimitIsNotJson) {
  const std::string good = replyOf(600);
  const std::string cases[] = {
      good.substr(0, good.size() - 2),             // the list and the object never close
      good.substr(0, good.size() - 2) + "}}",      // closed with the wrong bracket
      replyOf(600, R"(,"t":"never closed)"),       // a text that never ends
      replyOf(600, R"(,"t":[1,2})"),               // a list closed as an object
      replyOf(600).insert(good.size() - 2, ",,"),  // commas with nothing between them
      std::string(2000, '[') + std::string(2000, ']'),
  };
  for (const FeedDecodeOptions options : {FeedDecodeOptions{}, kCutEveryReply, kThroughTree}) {
    for (const std::string& body : cases) {
      const auto r = decodeStoryFeed(body, options);
      EXPECT_FALSE(r.good()) << body.substr(body.size() - 40);
      EXPECT_FALSE(r.isObject) << body.substr(body.size() - 40);
    }
  }
}

TEST(StoryListCut, KeepsTheReplyUpToItsLastStoryToRead) {
  using brevio::StoryListCut;
  auto joined = [](const StoryListCut& c) {
    std::string out;
    for (const auto piece : c.pieces) out += piece;
    return out;
  };
  const auto cut = brevio::cutStoryLists(
      R"( {"response":1,"result":[{"id":"1"}, "x" ,{"id":"2"} , {"id":"3"},{"id":"4"}],"n":2} )",
      2);
  EXPECT_EQ(cut.verdict, StoryListCut::Verdict::Cut);
  EXPECT_EQ(joined(cut), R"( {"response":1,"result":[{"id":"1"}, "x" ,{"id":"2"}],"n":2} )");
  EXPECT_EQ(cut.storiesLeftOut, 2u);

  const std::string small = replyOf(2);
  EXPECT_EQ(joined(brevio::cutStoryLists(small, 2)), small) << "nothing to cut";
  EXPECT_EQ(brevio::cutStoryLists(R"([{"response":1}])", 2).verdict,
            StoryListCut::Verdict::NotAnObject);
  EXPECT_EQ(brevio::cutStoryLists(R"({"response":1,"result":[{"id":"1}]})", 2).verdict,
            StoryListCut::Verdict::Broken);

  // A large value the feed does not read goes, a small one stays; `response` stays at any size.
  std::string zeros = "[0";
  for (int i = 0; i < 5000; ++i) zeros += ",0";
  zeros += "]";
  const std::string bigResponse = "\"" + std::string(5000, 'r') + "\"";
  const std::string stories = R"(,"result":[{"id":"1","t":)" + zeros + R"(,"u":{"v":)" + zeros +
                              R"(},"w":[1]},{"id":"2","t":)" + zeros + R"(},{"id":"3"}]})";
  const std::string denseReply =
      R"({"x":)" + zeros + R"(,"s":[0,0],"response":)" + bigResponse + stories;
  const auto dense = brevio::cutStoryLists(denseReply, 2);
  EXPECT_EQ(dense.verdict, StoryListCut::Verdict::Cut);
  EXPECT_EQ(joined(dense), R"({"x":0,"s":[0,0],"response":)" + bigResponse +
                               R"(,"result":[{"id":"1","t":null,"u":null,"w":[1]},)"
                               R"({"id":"2","t":null}]})");
  EXPECT_EQ(dense.storiesLeftOut, 1u);
  // The stories read are the same, cut or whole.
  for (const FeedDecodeOptions options : {kCutEveryReply, kThroughTree}) {
    const auto r = decodeStoryFeed(R"({"response":1)" + stories, options);
    ASSERT_TRUE(r.good()) << r.error;
    ASSERT_EQ(r.feed.result.size(), 3u);
  }
  // What goes is still checked for its nesting.
  EXPECT_EQ(brevio::cutStoryLists(R"({"x":)" + zeros + R"(],"result":[]})", 2).verdict,
            StoryListCut::Verdict::Broken);
}

// 1 MB of empty stories, each way: 500 records, and the rest only counted.
TEST(StoryDecode, AHugeReplyOfEmptyStoriesGivesTheLimit) {
  std::string body = R"({"response":1,"result":[)";
  const std::size_t n = 350'000;
  for (std::size_t i = 0; i < n; ++i) body += i ? ",{}" : "{}";
  body += "]}";
  for (const FeedDecodeOptions options : {FeedDecodeOptions{}, kCutEveryReply, kThroughTree}) {
    const auto r = decodeStoryFeed(body, options);
    ASSERT_TRUE(r.good()) << r.error;
    EXPECT_EQ(r.feed.result.size(), 500u);
    EXPECT_EQ(r.storiesLeftOut, n - 500);
  }
}

TEST(StoryDecode, EveryKeyLandsInItsField) {
  const auto r = decodeStoryFeed(R"({"response":1,"result":[{
      "id":"101","category":"c","title":"T","text":"X","published_date":"2024-05-01 00:00:00",
      "expiry_date":"2024-06-01 00:00:00","event_date":"2024-05-20 00:00:00","regions":"1,5",
      "postcode":"M1 1AE","contact_tel":"0161 000 0000","contact_url":"http://a.example",
      "contact_email":"a@a.example","email":"b@b.example","payment_type":1,"name":"N",
      "time":"10:00","date":"D","unknown":"ignored"}]})");
  ASSERT_TRUE(r.good());
  ASSERT_EQ(r.feed.result.size(), 1u);
  const brevio::Story& s = r.feed.result[0];
  EXPECT_EQ(s.id, "101");
  EXPECT_EQ(s.category, "c");
  EXPECT_EQ(s.title, "T");
  EXPECT_EQ(s.text, "X");
  EXPECT_EQ(s.published_date, "2024-05-01 00:00:00");
  EXPECT_EQ(s.expiry_date, "2024-06-01 00:00:00");
  EXPECT_EQ(s.event_date, "2024-05-20 00:00:00");
  EXPECT_EQ(s.regions, "1,5");
  EXPECT_EQ(s.postcode, "M1 1AE");
  EXPECT_EQ(s.contact_tel, "0161 000 0000");
  EXPECT_EQ(s.contact_url, "http://a.example");
  EXPECT_EQ(s.contact_email, "a@a.example");
  EXPECT_EQ(s.email, "b@b.example");
  EXPECT_EQ(s.payment_type, "1");
  EXPECT_EQ(s.name, "N");
  EXPECT_EQ(s.time, "10:00");
  EXPECT_EQ(s.date, "D");
}

TEST(StoryDecode, MissingFieldsStayAbsentAndIdsMayBeNumbers) {
  const auto r = decodeStoryFeed(R"({"response":1,"result":[{"id":17},{"id":"18","title":null}]})");
  ASSERT_TRUE(r.good());
  ASSERT_EQ(r.feed.result.size(), 2u);
  EXPECT_EQ(r.feed.result[0].id, "17");
  EXPECT_FALSE(r.feed.result[0].title.has_value());
  EXPECT_FALSE(r.feed.result[0].category.has_value());
  EXPECT_EQ(r.feed.result[1].id, "18");
  EXPECT_FALSE(r.feed.result[1].title.has_value());
}

TEST(StoryDecode, EntriesThatAreNotObjectsAreSkippedInOrder) {
  const auto r =
      decodeStoryFeed(R"({"response":1,"result":["x",{"id":"1"},3,null,[],{"id":"2"},true]})");
  ASSERT_TRUE(r.good());
  ASSERT_EQ(r.feed.result.size(), 2u);
  EXPECT_EQ(r.feed.result[0].id, "1");
  EXPECT_EQ(r.feed.result[1].id, "2");
}

TEST(StoryDecode, ARepeatedKeyEndsOnItsLastValue) {
  const auto r = decodeStoryFeed(
      R"({"response":1,"result":[{"title":"first","title":"second","text":"t","text":null}]})");
  ASSERT_TRUE(r.good());
  EXPECT_EQ(r.feed.result[0].title, "second");
  EXPECT_FALSE(r.feed.result[0].text.has_value());
}

TEST(StoryDecode, ResponseOtherThanOneIsKeptForTheCaller) {
  const auto r = decodeStoryFeed(R"({"response":0,"result":[{"id":"9"}]})");
  EXPECT_FALSE(r.good());
  EXPECT_EQ(r.feed.response, 0.0);
  EXPECT_EQ(r.feed.result.size(), 1u);
}

}  // namespace
