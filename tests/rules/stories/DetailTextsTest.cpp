// The whole set of detail texts for feed stories and favourite rows, as the views receive it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "records/common/ShownText.h"
#include "rules/stories/DetailText.h"

namespace {

using brevio::DetailContext;
using brevio::DetailTexts;
using brevio::Favourite;
using brevio::Story;

constexpr std::string_view kBase = "http://velmora.example";

Story jobStory() {
  Story s;
  s.id = "1234";
  s.category = "e";
  s.title = "GALLERY ASSISTANT";
  s.text = "Two days a week at the gallery#s shop.";
  s.expiry_date = "2013-05-07 00:00:00";
  s.payment_type = "1";
  s.contact_email = "jobs@gallery.example";
  s.email = "office@gallery.example";
  s.contact_tel = "0161 555 0100";
  s.contact_url = "www.gallery.example/jobs";
  return s;
}

// A favourite row as the store gives it back: "none" for each missing field, "#" for "'".
Favourite favouriteRow() {
  Favourite f;
  f.id = 3;
  f.category = "arts";
  f.storyID = "88";
  f.date = "none";
  f.email = "none";
  f.event_date = "none";
  f.expiry_date = "none";
  f.name = "none";
  f.postcode = "none";
  f.text = "none";
  f.time = "none";
  f.title = "Tom#s Show";
  f.contact_tel = "none";
  f.contact_url = "none";
  return f;
}

TEST(DetailTexts, AJobFromTheJobsList) {
  const DetailTexts t = brevio::detailTexts(jobStory(), DetailContext{4, "e", kBase});
  EXPECT_EQ(t.storyId, "1234");
  EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/1234");
  EXPECT_EQ(t.plainTitle, "GALLERY ASSISTANT");
  EXPECT_EQ(t.headerTitlePhone, "GALLERY ASSI...");
  EXPECT_EQ(t.headerTitleTablet, "GALLERY ASSISTANT");
  EXPECT_EQ(t.heading, "Gallery assistant\n\n");
  EXPECT_EQ(t.bodyText, "Two days a week at the gallery's shop.");
  EXPECT_EQ(t.expiryText, "7-5-2013");
  EXPECT_EQ(t.expiryLine, "Expiry Date: 7-5-2013");
  EXPECT_EQ(t.payLabel, "PAID");
  EXPECT_EQ(t.favouritesKey, "jobs");
  EXPECT_TRUE(t.showsStar());
  EXPECT_EQ(t.emailAddress, "jobs@gallery.example");
  EXPECT_EQ(t.emailLabel, "jobs@gallery.example");
  EXPECT_EQ(t.emailSubject, "Velmora Brevio Post: Gallery assistant\n\n");
  EXPECT_EQ(t.phoneNumber, "0161 555 0100");
  EXPECT_EQ(t.telAddress, "tel:0161 555 0100");
  EXPECT_EQ(t.callPrompt, "Are you sure you wish to call 0161 555 0100?");
  EXPECT_EQ(t.webAddress, "www.gallery.example/jobs");
  EXPECT_EQ(t.webLabel, "www.gallery.example/jobs");
  EXPECT_EQ(t.webOpenAddress, "http://www.gallery.example/jobs");
}

TEST(DetailTexts, TheListDecidesPayLabelAndStarKey) {
  struct Case {
    int index;
    std::string selected;
    std::optional<std::string> pay;
    std::optional<std::string> key;
  };
  const std::vector<Case> cases = {
      {4, "e", "PAID", "jobs"},
      {7, "e", std::nullopt, "jobs"},  // Latest: no pay label, the story's own key
      {7, "none", std::nullopt, "funding"},
      {1, "e", std::nullopt, "funding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const DetailTexts t =
        brevio::detailTexts(jobStory(), DetailContext{c.index, c.selected, kBase});
    EXPECT_EQ(t.payLabel, c.pay);
    EXPECT_EQ(t.favouritesKey, c.key);
  }
}

TEST(DetailTexts, AStoryWithNothingButAnId) {
  Story s;
  s.id = "42";  // a JSON number, kept in its text form by the feed reader
  const DetailTexts t = brevio::detailTexts(s, DetailContext{2, "c", kBase});
  EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/42");
  EXPECT_EQ(t.plainTitle, "No Title");
  EXPECT_EQ(t.headerTitlePhone, "NO TITLE...");
  EXPECT_EQ(t.headerTitleTablet, "NO TITLE");
  EXPECT_EQ(t.heading, "No Title\n\n");
  EXPECT_EQ(t.bodyText, "Im sorry, but this item has no text.");
  EXPECT_EQ(t.expiryLine, "Expiry Date: None");
  EXPECT_EQ(t.payLabel, std::nullopt);
  EXPECT_EQ(t.favouritesKey, "courses");
  EXPECT_EQ(t.emailAddress, std::nullopt);
  EXPECT_EQ(t.emailLabel, "None");
  EXPECT_EQ(t.emailSubject, "Velmora Brevio Post: No Title\n\n");
  EXPECT_EQ(t.phoneNumber, std::nullopt);
  EXPECT_EQ(t.webAddress, std::nullopt);
}

TEST(DetailTexts, AStoryWithoutAnIdHasNoStar) {
  for (const std::optional<std::string>& id :
       {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    Story s = jobStory();
    s.id = id;
    const DetailTexts t = brevio::detailTexts(s, DetailContext{4, "e", kBase});
    EXPECT_EQ(t.storyId, std::nullopt);
    EXPECT_FALSE(t.showsStar());
    EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/");
    EXPECT_EQ(t.payLabel, "PAID");  // the rest of the view is unaffected
  }
}

TEST(DetailTexts, EmptyContactEmailHidesTheOtherAddress) {
  Story s = jobStory();
  s.contact_email = "";
  const DetailTexts t = brevio::detailTexts(s, DetailContext{4, "e", kBase});
  EXPECT_EQ(t.emailAddress, std::nullopt);
  EXPECT_EQ(t.emailLabel, "None");
  // The other rows act on their own data.
  EXPECT_EQ(t.phoneNumber, "0161 555 0100");
  EXPECT_EQ(t.webAddress, "www.gallery.example/jobs");
}

TEST(DetailTexts, HashesAnywhereBecomeApostrophes) {
  Story s;
  s.id = "5";
  s.title = "#Artist#s call#";
  s.text = "#a#b#";
  const DetailTexts t = brevio::detailTexts(s, DetailContext{1, "a", kBase});
  EXPECT_EQ(t.plainTitle, "'Artist's call'");
  EXPECT_EQ(t.headerTitlePhone, "'ARTIST'S CA...");
  EXPECT_EQ(t.heading, "'artist's call'\n\n");
  EXPECT_EQ(t.bodyText, "'a'b'");
  EXPECT_EQ(t.emailSubject, "Velmora Brevio Post: 'artist's call'\n\n");
}

// A text past the bound is shown up to it with the line that says it is cut, its store form
// turned back; a character is never split.
TEST(DetailTexts, AHugeTextOrTitleIsCutWithALineSayingSo) {
  Story story;
  std::string huge = "#";
  while (huge.size() < 2 * brevio::kShownTextBytes) huge += "\xE2\x82\xAC";  // "€", 3 bytes
  story.text = huge;
  story.title = huge;
  const DetailTexts t = brevio::detailTexts(story, DetailContext{});
  const std::string start = "'" + huge.substr(1, brevio::kShownTextBytes - 1);
  // Compared as truth values: a failure would print the megabytes.
  EXPECT_TRUE(t.bodyText == start + std::string(brevio::kTextCutLine)) << t.bodyText.size();
  const std::string heading = brevio::headingText(huge);
  EXPECT_TRUE(heading == start + std::string(brevio::kTextCutLine) + "\n\n") << heading.size();
  story.text = huge.substr(0, 301);
  EXPECT_EQ(brevio::detailTexts(story, DetailContext{}).bodyText, "'" + huge.substr(1, 300));
}

TEST(DetailTexts, AFavouriteRowUsesItsStoredForms) {
  const DetailTexts t = brevio::detailTexts(favouriteRow(), DetailContext{6, "none", kBase});
  EXPECT_EQ(t.storyId, "88");  // the stored story id, not the row's own key 3
  EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/88");
  EXPECT_EQ(t.plainTitle, "Tom's Show");
  EXPECT_EQ(t.headerTitlePhone, "TOM'S SHOW...");
  EXPECT_EQ(t.heading, "Tom's show\n\n");
  EXPECT_EQ(t.bodyText, "Im sorry, but this item has no text.");
  EXPECT_EQ(t.expiryLine, "Expiry Date: none");
  EXPECT_EQ(t.payLabel, std::nullopt);
  EXPECT_FALSE(t.showsStar());
  EXPECT_EQ(t.emailAddress, std::nullopt);
  EXPECT_EQ(t.emailLabel, "None");
  EXPECT_EQ(t.phoneNumber, std::nullopt);
  EXPECT_EQ(t.webAddress, std::nullopt);
}

TEST(DetailTexts, AFavouriteWithoutTitleAndWithContacts) {
  Favourite f = favouriteRow();
  f.title = "none";
  f.email = "me@studio.example";
  f.expiry_date = "2014-12-01 00:00:00";
  f.contact_tel = "07700 900123";
  f.contact_url = "http://studio.example";
  const DetailTexts t = brevio::detailTexts(f, DetailContext{6, "none", kBase});
  EXPECT_EQ(t.headerTitlePhone, "NONE...");
  EXPECT_EQ(t.heading, "No Title\n\n");
  EXPECT_EQ(t.expiryLine, "Expiry Date: 1-12-2014");
  EXPECT_EQ(t.emailAddress, "me@studio.example");  // a favourite has only `email`
  EXPECT_EQ(t.telAddress, "tel:07700 900123");
  EXPECT_EQ(t.webOpenAddress, "http://studio.example");
}

TEST(DetailTexts, AFavouriteStoredWithoutStoryId) {
  Favourite f = favouriteRow();
  f.storyID = "none";
  const DetailTexts t = brevio::detailTexts(f, DetailContext{6, "none", kBase});
  EXPECT_EQ(t.storyId, std::nullopt);
  EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/");
}

TEST(DetailTexts, FieldsOfOddFormsNeverFail) {
  Story s;
  s.id = "7 7";
  s.title = std::string("\0\x01\xff title", 9);
  s.text = "\xe2\x82";  // a cut UTF-8 sequence
  s.expiry_date = "2014-13-45 00:00:00";
  s.payment_type = "1e999";
  s.contact_email = "none";
  s.email = "x@y.example";
  s.contact_tel = "none";
  s.contact_url = "";
  const DetailTexts t = brevio::detailTexts(s, DetailContext{4, "e", kBase});
  EXPECT_EQ(t.pageAddress, "http://velmora.example/brevio/post/7%207");
  EXPECT_EQ(t.bodyText, "\xe2\x82");
  EXPECT_EQ(t.expiryText, "2014-13-45");
  EXPECT_EQ(t.payLabel, std::nullopt);
  EXPECT_EQ(t.emailAddress, std::nullopt);  // contact_email "none" is no address
  EXPECT_EQ(t.phoneNumber, std::nullopt);
  EXPECT_EQ(t.webAddress, std::nullopt);
  EXPECT_EQ(t.headerTitlePhone.substr(0, 3), std::string("\0\x01\xff", 3));
}

}  // namespace
