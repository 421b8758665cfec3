// The stories a reader makes keep their texts in one pool that they share, and their fields point
// into it; a text set on a field by hand has a block of its own.
// These tests hold the record to what the rest of the app assumes of a plain value: a copy or a
// field taken out lives on after the story it came from, and nothing points into freed memory
// (the suite runs under AddressSanitizer, which turns any such read into a failure).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/feed/StoryDecode.h"
#include "records/story/Story.h"

namespace brevio {
namespace {

// A story as the feed reader makes it: every text in its feed's pool.
std::unique_ptr<Story> readStory() {
  const auto decoded = decodeStoryFeed(
      R"({"response":1,"result":[{"id":7,"title":"Open Call: Riverside Commissions",)"
      R"("text":"Proposals are invited from artists at any stage of their career.",)"
      R"("published_date":"2024-03-10 00:00:00","regions":null,"email":"info@example.org"}]})");
  EXPECT_TRUE(decoded.good());
  EXPECT_EQ(decoded.feed.result.size(), 1u);
  return std::make_unique<Story>(decoded.feed.result.at(0));
}

void expectTheReadTexts(const Story& s) {
  EXPECT_EQ(s.id, "7");
  EXPECT_EQ(s.title, "Open Call: Riverside Commissions");
  EXPECT_EQ(s.text, "Proposals are invited from artists at any stage of their career.");
  EXPECT_EQ(s.published_date, "2024-03-10 00:00:00");
  EXPECT_EQ(s.email, "info@example.org");
  EXPECT_FALSE(s.regions.has_value());
  EXPECT_FALSE(s.category.has_value());
}

TEST(StoryRecord, CopiesMovesAndFieldsTakenOutOutliveTheStoryTheyCameFrom) {
  struct Case {
    const char* what;
    // Takes what it keeps from `original`, which is destroyed right after.
    std::function<void(std::unique_ptr<Story>& original, std::vector<Story>& kept,
                       std::vector<StoryText>& fields)>
        take;
  };
  const Case cases[] = {
      {"a copy", [](auto& o, auto& kept, auto&) { kept.push_back(*o); }},
      {"a copy assigned over a story with texts of its own",
       [](auto& o, auto& kept, auto&) {
         Story other;
         other.title = "something else, long enough for a block of its own";
         other = *o;
         kept.push_back(std::move(other));
       }},
      {"a move", [](auto& o, auto& kept, auto&) { kept.push_back(std::move(*o)); }},
      {"a move into a list that then grows",
       [](auto& o, auto& kept, auto&) {
         kept.push_back(std::move(*o));
         for (int i = 0; i < 100; ++i) kept.emplace_back();  // moves the first one several times
         kept.resize(1);
       }},
      {"fields copied out",
       [](auto& o, auto&, auto& fields) {
         for (const Story::Field f : Story::kFields) fields.push_back((*o).*f);
       }},
      {"fields moved out",
       [](auto& o, auto&, auto& fields) {
         for (const Story::Field f : Story::kFields) fields.push_back(std::move((*o).*f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto original = readStory();
    std::vector<Story> kept;
    std::vector<StoryText> fields;
    c.take(original, kept, fields);
    original.reset();
    if (!kept.empty()) expectTheReadTexts(kept.front());
    if (!fields.empty()) {
      Story rebuilt;
      for (std::size_t i = 0; i < fields.size(); ++i) rebuilt.*Story::kFields[i] = fields[i];
      expectTheReadTexts(rebuilt);
    }
  }
}

TEST(StoryRecord, StoriesKeepTheirTextsWhenTheReaderReadsTheNextReply) {
  // The reader keeps the reply's bytes in a buffer that the next reply overwrites; the stories of
  // the first must hold copies of their texts, whatever their kind (texts, numbers, words).
  const auto reply = [](char letter) {
    const std::string l(1, letter);
    return R"({"response":1,"result":[{"id":1)" + l + R"(,"title":"Title )" + l +
           R"(","payment_type":true,"text":"Body )" + l + R"(","regions":")" + l + l +
           R"("},{"id":2)" + l + R"(,"name":"Name )" + l + R"(","time":2.5e)" + l + R"(}]})";
  };
  const auto first = decodeStoryFeed(reply('1'));
  ASSERT_TRUE(first.good());
  ASSERT_EQ(first.feed.result.size(), 2u);
  const auto second = decodeStoryFeed(reply('2'));  // same length: the same bytes of the buffer
  ASSERT_TRUE(second.good());
  const Story& a = first.feed.result[0];
  const Story& b = first.feed.result[1];
  EXPECT_EQ(a.id, "11");
  EXPECT_EQ(a.title, "Title 1");
  EXPECT_EQ(a.payment_type, "true");
  EXPECT_EQ(a.text, "Body 1");
  EXPECT_EQ(a.regions, "11");
  EXPECT_EQ(b.id, "21");
  EXPECT_EQ(b.name, "Name 1");
  EXPECT_EQ(b.time, "25");
  EXPECT_EQ(second.feed.result[1].name, "Name 2");
}

TEST(StoryRecord, TextsGivenToAStoryMayLieInItsOwnTexts) {
  // A field set from another field of the same story, by hand or through adoptTexts, must not
  // read from a block that the change lets go.
  auto s = readStory();
  s->name = std::string(*s->title);  // a block of the field's own
  const std::string title(*s->title), text(*s->text), name(*s->name);
  const Story::FoundText found[] = {
      {&Story::title, s->text.view(), false},  // from the story's block
      {&Story::text, s->name.view(), false},   // from a field's own block
      {&Story::name, s->title.view(), false},  // from the block, read before it goes
      {&Story::email, {}, true},               // now absent
      {&Story::postcode, "M1 1AE", false},
      {&Story::postcode, "M2 2BB", false},  // a repeated key ends on its last value
  };
  s->adoptTexts(found);
  EXPECT_EQ(s->title, text);
  EXPECT_EQ(s->text, name);
  EXPECT_EQ(s->name, title);
  EXPECT_FALSE(s->email.has_value());
  EXPECT_EQ(s->postcode, "M2 2BB");
  // Fields not named kept their texts, though these lay in the block that was replaced.
  EXPECT_EQ(s->published_date, "2024-03-10 00:00:00");
  EXPECT_EQ(s->id, "7");
  s->title = s->title;  // assigned from itself
  EXPECT_EQ(s->title, text);
  s->text = s->text.view().substr(0, 9);  // from a part of itself
  EXPECT_EQ(s->text, name.substr(0, 9));
}

TEST(StoryRecord, AbsentEmptyAndPresentStayApart) {
  Story s;
  EXPECT_FALSE(s.title.has_value());
  EXPECT_EQ(s.title, std::nullopt);
  EXPECT_NE(s.title, "");
  s.title = "";
  EXPECT_TRUE(s.title.has_value());
  EXPECT_EQ(s.title, "");
  EXPECT_EQ(Story(s).title, "");  // kept through a copy
  s.title = std::optional<std::string>();
  EXPECT_FALSE(s.title.has_value());
  EXPECT_EQ(s.title.value_or("none"), "none");
  s.title = std::optional<std::string>("x");
  EXPECT_EQ(std::optional<std::string>(s.title), std::optional<std::string>("x"));
  Story empty;
  const Story copy = empty;
  for (const Story::Field f : Story::kFields) EXPECT_FALSE((copy.*f).has_value());
}

}  // namespace
}  // namespace brevio
