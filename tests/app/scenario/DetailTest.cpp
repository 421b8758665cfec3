// The phone's story detail, the star and the Favourites list, and the share row, on a small
// story list served by the demo host.

#include "PhoneScenario.h"
#include "engine/display/Fonts.h"
#include "engine/display/Text.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace scenario {
namespace {

using testsupport::passed;

const char* const kStories = R"([
  {"id": "9001", "category": "a", "title": "ARTS FUNDING", "text": "It#s open to all",
   "published_date": "-2d", "expiry_date": "0000-00-00 00:00:00", "regions": "10",
   "contact_email": "abcdefghijk@example.org", "contact_tel": "0161 496 0000",
   "contact_url": "http://www.example.org/abcd"},
  {"id": "9002", "category": "c", "title": "2013 Summer School", "published_date": "-40d",
   "event_date": "+3d", "expiry_date": "2014-12-01 00:00:00", "regions": "10",
   "contact_email": "", "email": "someone@example.org",
   "contact_url": "http://www.example.org/abc"},
  {"id": 9003, "category": "e", "title": "Paid Job", "text": "A job.", "published_date": "today",
   "expiry_date": "+10d", "regions": "10", "payment_type": "1"},
  {"id": "9004", "category": "d", "published_date": "-40d", "regions": "10",
   "contact_email": "abcdefghijkl@example.org", "contact_url": "example.org/page"}
])";

class Detail : public PhoneScenario {
 protected:
  void SetUp() override { launch(std::string(kStories)); }
  // From the menu to the detail of `story` in list `menuTitle`.
  void open(const std::string& menuTitle, const std::string& story) {
    ASSERT_TRUE(tapAndSettle(menuTitle));
    ASSERT_TRUE(tapAndSettle(story));
  }
  void back() {
    ASSERT_TRUE(passed(t().tapImage(t().finder().images("images/backBtn.png").empty()
                                        ? "images/backBtn@2.png"
                                        : "images/backBtn.png")));
    pump(300);
  }
  // Scrolls the detail's body to its end.
  void scrollDown() {
    t().drag(160, 250, 160, 20, Ms{300});
    pump(2000);
  }
};

TEST_F(Detail, TheTextsFollowTheRules) {
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  EXPECT_TRUE(t().shows("ARTS FUNDING..."));
  EXPECT_TRUE(t().shows("Arts funding\n\n"));
  EXPECT_TRUE(t().shows("It's open to all"));
  EXPECT_TRUE(t().shows("Expiry Date: None"));
  EXPECT_TRUE(t().shows("abcdefghijk@example.org")) << "23 characters are shown whole";
  EXPECT_TRUE(t().shows("Contact Details"));
  scrollDown();
  EXPECT_TRUE(t().shows("http://www.example.o...")) << "27 characters are cut to 20";
  EXPECT_TRUE(t().shows("Share This"));
  back();
  back();

  open("Workshops & Courses", "2013 Summer School");
  EXPECT_TRUE(t().shows("2013 SUMMER ..."));
  EXPECT_TRUE(t().shows("2013 summer school\n\n"));
  EXPECT_TRUE(t().shows("Expiry Date: 1-12-2014"));
  EXPECT_TRUE(t().shows("Im sorry, but this item has no text."));
  EXPECT_TRUE(t().shows("None")) << "an empty contact_email is no address";
  scrollDown();
  EXPECT_TRUE(t().shows("http://www.example.org/abc")) << "26 characters are shown whole";
  back();
  back();

  open("Websites & Services", "No Title");
  EXPECT_TRUE(t().shows("NO TITLE..."));
  EXPECT_TRUE(t().shows("No Title\n\n"));
  EXPECT_TRUE(t().shows("abcdefghijkl@example...")) << "24 characters are cut to 20";
}

TEST_F(Detail, ThePayLabelShowsOnTheJobsListOnly) {
  open("Jobs & Unpaid Opportunities", "Paid Job");
  EXPECT_TRUE(t().shows("PAID"));
  const auto expiry = t().finder().texts("Expiry Date: 2-1-2027");
  ASSERT_EQ(expiry.size(), 1u);
  EXPECT_LT(expiry[0].centreX(), 160) << "the expiry text moves to the left end";
  back();
  back();
  t().drag(160, 400, 160, 200, Ms{300});
  pump(1500);
  open("Latest Opportunities", "Paid Job");
  EXPECT_FALSE(t().shows("PAID"));
  const auto centred = t().finder().texts("Expiry Date: 2-1-2027");
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_DOUBLE_EQ(centred[0].centreX(), 160);
}

TEST_F(Detail, TheContactRowsCallMailAndVisit) {
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  ASSERT_TRUE(tapAndSettle("abcdefghijk@example.org"));
  EXPECT_NE(
      lastLogLine("mailComposer")
          .find(
              R"("to":"abcdefghijk@example.org","subject":"Velmora Brevio Post: Arts funding\n\n")"),
      std::string::npos)
      << lastLogLine("mailComposer");
  ASSERT_TRUE(tapAndSettle("0161 496 0000"));
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "Are you sure you wish to call 0161 496 0000?");
  ASSERT_TRUE(passed(t().answer("Cancel")));
  pump(50);
  EXPECT_EQ(logLines("tel:"), 0);
  ASSERT_TRUE(tapAndSettle("0161 496 0000"));
  ASSERT_TRUE(passed(t().answer("OK")));
  pump(50);
  EXPECT_NE(lastLogLine("openURL").find("\"tel:0161 496 0000\""), std::string::npos);
  back();
  back();

  open("Websites & Services", "No Title");
  scrollDown();
  ASSERT_TRUE(tapAndSettle("example.org/page"));
  EXPECT_NE(lastLogLine("openURL").find("\"http://example.org/page\""), std::string::npos)
      << lastLogLine("openURL");
}

// A contact too long for its row: the label is cut to stay on the row, the row calls the whole
// number.
class LongContact : public PhoneScenario {
 protected:
  static constexpr const char* kTel =
      "0161 496 0000 or 07700 900 123, weekdays 9am to 5pm only, ask for the studio manager";
  void SetUp() override {
    launch(R"([{"id": "9101", "category": "a", "title": "Contacts", "published_date": "-1d",
                "regions": "10", "contact_email": "ab@example.org", "contact_tel": ")" +
           std::string(kTel) + R"("}])");
  }
};

TEST_F(LongContact, ALongPhoneNumberIsCutOnItsRowAndCalledWhole) {
  ASSERT_TRUE(tapAndSettle("Funding, Commissions, Platforms & Calls For Artists"));
  ASSERT_TRUE(tapAndSettle("Contacts"));
  const auto labels = t().finder().textsContaining("0161 496 0000");
  ASSERT_EQ(labels.size(), 1u);
  const auto* label = dynamic_cast<const engine::Text*>(labels[0].object);
  ASSERT_NE(label, nullptr);
  EXPECT_NE(label->text(), kTel) << "cut";
  EXPECT_EQ(label->text().substr(label->text().size() - 3), "...");
  EXPECT_GE(labels[0].bounds.xMin, 0);
  EXPECT_LE(labels[0].bounds.xMax, 320);
  t().tapAt(labels[0].centreX(), labels[0].centreY());
  pump(100);
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "Are you sure you wish to call " + std::string(kTel) + "?");
}

TEST_F(Detail, TheStarRoundTripWithItsAlerts) {
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  ASSERT_TRUE(passed(t().tapImage("images/star2.png")));
  pump(50);
  ASSERT_TRUE(passed(t().expectAlert("Favourited!")));
  EXPECT_EQ(t().alert()->message, "This item has been added to your favourites");
  ASSERT_TRUE(passed(t().answer("OK")));
  pump(50);
  EXPECT_EQ(t().finder().images("images/star.png").size(), 1u);
  back();
  back();
  EXPECT_EQ(menuCount("Favourites"), 1);

  open("Favourites", "ARTS FUNDING");
  EXPECT_TRUE(t().shows("Arts funding\n\n"));
  EXPECT_TRUE(t().finder().images("images/star.png").empty()) << "no star on the Favourites list";
  EXPECT_TRUE(t().finder().images("images/star2.png").empty());
  EXPECT_EQ(app().mavrel().feedState().showPage, brevio::ShowPage::Favs);
  back();
  EXPECT_TRUE(t().shows("Funding, Communications..."));
  back();
  EXPECT_EQ(app().mavrel().feedState().showPage, brevio::ShowPage::Brevio);

  // The filled star is read from the store when the story opens again.
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  ASSERT_TRUE(passed(t().tapImage("images/star.png")));
  pump(50);
  ASSERT_TRUE(passed(t().expectAlert("Favourite Removed!")));
  ASSERT_TRUE(passed(t().answer("OK")));
  pump(50);
  EXPECT_EQ(t().finder().images("images/star2.png").size(), 1u);
  back();
  back();
  EXPECT_EQ(menuCount("Favourites"), 0);
}

TEST_F(Detail, FavouritesEditAndDelete) {
  for (const char* story : {"ARTS FUNDING", "Paid Job"}) {
    open(story == std::string("Paid Job") ? "Jobs & Unpaid Opportunities"
                                          : "Funding, Commissions, Platforms & Calls For Artists",
         story);
    ASSERT_TRUE(passed(t().tapImage("images/star2.png")));
    ASSERT_TRUE(passed(t().answer("OK")));
    pump(50);
    back();
    back();
  }
  ASSERT_TRUE(tapAndSettle("Favourites"));
  EXPECT_TRUE(t().shows("FAVOURITES"));
  EXPECT_TRUE(t().shows("Jobs & Unpaid Opportunities"));
  EXPECT_TRUE(t().finder().images("images/deleteBtn@2.png").empty());
  ASSERT_TRUE(passed(t().tapImage("images/editBtn@2.png")));
  pump(200);
  EXPECT_EQ(t().finder().images("images/deleteBtn@2.png").size(), 2u);
  EXPECT_EQ(t().finder().images("images/doneBtn@2.png").size(), 1u);
  const int sounds = logLines("\"request\":\"sound\"");

  brevio::PhoneMainScene* before = scene();
  ASSERT_TRUE(passed(t().tapImage("images/deleteBtn@2.png")));
  pump(400);
  EXPECT_NE(scene(), before) << "the scene is built anew";
  EXPECT_EQ(logLines("\"request\":\"sound\""), sounds) << "the delete button plays no sound";
  EXPECT_EQ(app().mavrel().feedState().showPage, brevio::ShowPage::Favs);
  EXPECT_FALSE(t().shows("ARTS FUNDING"));
  EXPECT_TRUE(t().shows("Paid Job"));
  EXPECT_EQ(t().finder().images("images/deleteBtn@2.png").size(), 1u) << "still in edit mode";
  EXPECT_EQ(t().finder().images("images/doneBtn@2.png").size(), 1u);

  ASSERT_TRUE(passed(t().tapImage("images/deleteBtn@2.png")));
  pump(400);
  EXPECT_TRUE(t().shows("You currently have"));
  EXPECT_TRUE(t().shows("no Favourites."));
  EXPECT_TRUE(t().finder().images("images/doneBtn@2.png").empty());
  EXPECT_TRUE(t().finder().images("images/editBtn@2.png").empty());
  back();
  EXPECT_EQ(menuCount("Favourites"), 0);
}

TEST_F(Detail, TheShareRowHandsTheStoryToTheShareMenu) {
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  scrollDown();
  ASSERT_TRUE(tapAndSettle("Share"));
  ASSERT_TRUE(passed(t().expectAlert("Share Story")));
  ASSERT_TRUE(passed(t().answer("Email")));
  pump(50);
  const std::string mail = lastLogLine("mailComposer");
  EXPECT_NE(mail.find(R"("subject":"Velmora Brevio Post: Arts funding\n\n")"), std::string::npos)
      << mail;
  EXPECT_NE(mail.find("/brevio/post/9001"), std::string::npos) << mail;

  ASSERT_TRUE(tapAndSettle("Share"));
  ASSERT_TRUE(passed(t().answer("Twitter")));
  pump(300);
  std::string tweet = lastLogLine("socialComposer");
  if (tweet.empty()) tweet = lastLogLine("intent/tweet");
  ASSERT_FALSE(tweet.empty()) << t().log();
  EXPECT_NE(tweet.find("ARTS"), std::string::npos) << tweet;
  EXPECT_NE(tweet.find("9001"), std::string::npos) << tweet;
}

TEST_F(Detail, AStarTheStoreCouldNotSaveSaysSoAndStaysEmpty) {
  // favs.db3 refuses every new row, as a read-only file or a full disk does.
  ASSERT_EQ(testsupport::sqliteCli(dir_ / "caches" / "favs.db3",
                                   "CREATE TRIGGER refuse BEFORE INSERT ON favs "
                                   "BEGIN SELECT RAISE(FAIL, 'read-only'); END"),
            "");
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  ASSERT_TRUE(passed(t().tapImage("images/star2.png")));
  pump(50);
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "This item could not be saved to your favourites.");
  ASSERT_TRUE(passed(t().answer("OK")));
  pump(50);
  EXPECT_EQ(t().finder().images("images/star2.png").size(), 1u) << "the star stays empty";
  EXPECT_TRUE(t().finder().images("images/star.png").empty());
  back();
  back();
  EXPECT_EQ(menuCount("Favourites"), 0);
}

TEST_F(Detail, ADragThatStartsOnARowScrollsTheDetailAndCancelsTheRow) {
  open("Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING");
  const std::string label = "abcdefghijk@example.org";
  auto rows = t().finder().texts(label);
  ASSERT_EQ(rows.size(), 1u);
  const double x = rows[0].centreX(), y = rows[0].centreY();
  const int mails = logLines("mailComposer");
  // A short drag upward that never leaves the row.
  t().press(x, y);
  pump(16);
  t().move(x, y - 10);
  pump(16);
  t().move(x, y - 24);
  EXPECT_TRUE(t().finder().images("images/velmoraBlank-hit.png").empty())
      << "the row's pressed look has gone";
  pump(200);
  t().release(x, y - 24);
  pump(50);
  EXPECT_EQ(logLines("mailComposer"), mails) << "the row did not act";
  rows = t().finder().texts(label);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0].centreY(), y - 24, 0.5) << "the detail scrolled with the finger";
  // A tap still acts on release.
  ASSERT_TRUE(passed(t().tap(label)));
  pump(50);
  EXPECT_EQ(logLines("mailComposer"), mails + 1);
}

TEST_F(Detail, TheBodyStartsTheSameDistanceBelowEveryOneLineHeading) {
  struct Case {
    const char* menu;
    const char* story;
    const char* heading;
    const char* body;
  } cases[] = {
      {"Funding, Commissions, Platforms & Calls For Artists", "ARTS FUNDING", "Arts funding\n\n",
       "It's open to all"},
      {"Jobs & Unpaid Opportunities", "Paid Job", "Paid job\n\n", "A job."},
      {"Workshops & Courses", "2013 Summer School", "2013 summer school\n\n",
       "Im sorry, but this item has no text."},
  };
  // One line of the heading's font: the title's line and the two breaks take three.
  engine::TextStyle headingStyle{app().globals().bold, 17};
  double lineW = 0, line = 0;
  engine::Fonts::instance().measure("Ag", headingStyle, &lineW, &line);
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.story) + (round ? ", after the screen was painted" : ""));
      open(c.menu, c.story);
      const auto heading = t().finder().texts(c.heading);
      const auto body = t().finder().texts(c.body);
      ASSERT_EQ(heading.size(), 1u);
      ASSERT_EQ(body.size(), 1u);
      EXPECT_NEAR(heading[0].bounds.height(), 3 * line, 0.01);
      EXPECT_NEAR(body[0].bounds.yMin - heading[0].bounds.yMin, 3 * line + 6, 0.01);
      // Painting the screen must not change how later texts measure.
      ASSERT_TRUE(passed(t().screenshot(dir_ / "detail.png")));
      back();
      back();
    }
  }
}

}  // namespace
}  // namespace scenario
