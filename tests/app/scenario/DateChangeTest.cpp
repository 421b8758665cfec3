// The app left open across midnight: each sync works with the day it runs on, so a story that
// closed yesterday leaves the lists and the counts at the next resume poll or reload, without a
// new launch.

#include "PhoneScenario.h"

namespace scenario {
namespace {

using testsupport::passed;

// Served as if today were 2026-12-23 (the demo host's relative dates).
const char* const kStories = R"([
  {"id": "9101", "category": "a", "title": "Closes Today", "published_date": "-20d",
   "expiry_date": "today", "regions": "10"},
  {"id": "9102", "category": "a", "title": "Open For Ten Days", "published_date": "-20d",
   "expiry_date": "+10d", "regions": "10"},
  {"id": "9103", "category": "c", "title": "Course Today", "published_date": "-20d",
   "event_date": "today", "regions": "10"}
])";

constexpr const char* kFunding = "Funding, Commissions, Platforms & Calls For Artists";
constexpr brevio::Today kTomorrow{2026, 12, 24};

class DateChange : public PhoneScenario {
 protected:
  void SetUp() override { launch(std::string(kStories)); }
  // The menu built again, as a user brings it back by the tab bar.
  void showMenuAgain() {
    ASSERT_TRUE(tapAndSettle("Preferences"));
    ASSERT_TRUE(tapAndSettle("Brevio"));
  }
  void expectOnlyTheLongerCallIsListed() {
    EXPECT_EQ(menuCount(kFunding), 1);
    EXPECT_EQ(menuCount("Workshops & Courses"), 0);
    ASSERT_TRUE(tapAndSettle(kFunding));
    EXPECT_TRUE(t().shows("Open For Ten Days"));
    EXPECT_FALSE(t().shows("Closes Today")) << "expired yesterday";
  }
};

TEST_F(DateChange, TheResumePollOfTheNextDayDropsWhatExpired) {
  ASSERT_EQ(menuCount(kFunding), 2) << "both calls are open on their last day";
  ASSERT_EQ(menuCount("Workshops & Courses"), 1);
  app().setToday(kTomorrow);
  t().resume();
  pump(6200);
  ASSERT_FALSE(app().mavrel().feedState().resumeActive) << "the poll has synced";
  showMenuAgain();
  expectOnlyTheLongerCallIsListed();
}

TEST_F(DateChange, AReloadOnTheNextDayDropsWhatExpired) {
  ASSERT_EQ(menuCount(kFunding), 2);
  app().setToday(kTomorrow);
  // The reload button at the right of the title bar.
  t().tapAt(300, 36);
  pump(3000);
  ASSERT_EQ(app().mavrel().currentScene().text(), "titlepage");
  expectOnlyTheLongerCallIsListed();
}

}  // namespace
}  // namespace scenario
