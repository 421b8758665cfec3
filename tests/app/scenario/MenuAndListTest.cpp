// The phone's category menu and lists on the bundled demo data: counts, "NEW" badges and the
// read state, the one-shot guards during slides, tab presses, the saved scroll position and
// the resume poll.

#include <functional>
#include <vector>

#include "PhoneScenario.h"
#include "demo_host/Responses.h"
#include "services/storage/RegionFlags.h"

namespace scenario {
namespace {

using testsupport::passed;

// Objects of the display tree with this name, shown or not.
int countNamed(const engine::DisplayObject& o, const std::string& name) {
  int n = o.name == name ? 1 : 0;
  if (o.kind() == engine::ObjectKind::Group) {
    for (const auto& c : static_cast<const engine::Group&>(o).children()) n += countNamed(*c, name);
  }
  return n;
}

class MenuAndList : public PhoneScenario {
 protected:
  void SetUp() override { launch(); }
  int named(const std::string& name) { return countNamed(*engine_->display().stage(), name); }
};

TEST_F(MenuAndList, TheMenuShowsEveryCategoryWithItsCount) {
  EXPECT_TRUE(t().shows("BREVIO"));
  // On a first launch every current story of the demo feed is unread and every region is chosen,
  // so each count is the number of the letter's stories that have not expired by kToday: one of
  // the 12 funding calls, 10 websites, 12 jobs and 14 notices has; of the 14 courses, whose event
  // date counts as their expiry, three are over (on the 3rd, the 10th and yesterday).
  const struct {
    const char* title;
    int count;
  } entries[] = {
      {"Funding, Commissions, Platforms & Calls For Artists", 11},
      {"Workshops & Courses", 11},
      {"Websites & Services", 9},
      {"Jobs & Unpaid Opportunities", 11},
      {"Rudovi Veza", 13},
      {"Favourites", 0},  // no favourites on a first launch
  };
  for (const auto& e : entries) EXPECT_EQ(menuCount(e.title), e.count) << e.title;
  // The list holds those stories, each with its "NEW" badge.
  ASSERT_TRUE(tapAndSettle("Websites & Services"));
  EXPECT_TRUE(t().shows("WEBSITES &..."));
  EXPECT_FALSE(t().finder().texts("NEW").empty()) << "the first rows show their badges";
  // The table builds its rows as they come into view: the last ones once it has been dragged.
  t().drag(160, 400, 160, 100, Ms{300});
  pump(1500);
  EXPECT_EQ(named("rowTitle"), 9);
  EXPECT_EQ(named("newBadge"), 9);
  EXPECT_TRUE(t().shows("No Title")) << "a story without a title";
}

// The host's web page, opened in a browser instead of the app, shows the counts of the menu of a
// first launch.
// The reload button's touch area sits in the screen's corner: its hit image stays while the
// finger is down and the feed reloads on the release, wherever the finger lifts.
TEST_F(MenuAndList, TheReloadActsOnItsReleaseWhereverTheFingerLifts) {
  const int indicatorsBefore = logLines("\"activityIndicator\",\"on\":true");
  t().press(300, 36);
  pump(50);
  t().move(160, 300);
  pump(50);
  EXPECT_EQ(logLines("\"activityIndicator\",\"on\":true"), indicatorsBefore)
      << "nothing acts before the release";
  t().release(160, 300);
  pump(50);
  EXPECT_EQ(logLines("\"activityIndicator\",\"on\":true"), indicatorsBefore + 1)
      << "the release away from the button still reloads";
}

TEST_F(MenuAndList, TheWebPageShowsTheCountsOfTheMenu) {
  httplib::Client browser(host_->address());
  const auto res = browser.Get("/");
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200);
  const std::string& page = res->body;
  // The number in "(N)" after the entry's title on the page; -1 when the entry is missing.
  const auto pageCount = [&page](const std::string& title) {
    const std::string shown = dh::htmlEscape(title);
    for (const std::string& entry : {shown + "</a> (", "<li>" + shown + " ("}) {
      const auto at = page.find(entry);
      if (at != std::string::npos) return std::stoi(page.substr(at + entry.size()));
    }
    return -1;
  };
  for (const char* title :
       {"Funding, Commissions, Platforms & Calls For Artists", "Workshops & Courses",
        "Websites & Services", "Jobs & Unpaid Opportunities", "Rudovi Veza", "Favourites"}) {
    EXPECT_EQ(pageCount(title), menuCount(title)) << title;
  }
  t().drag(160, 400, 160, 200, Ms{300});
  pump(1500);
  EXPECT_GT(menuCount("Latest Opportunities"), 0);
  EXPECT_EQ(pageCount("Latest Opportunities"), menuCount("Latest Opportunities"));
}

TEST_F(MenuAndList, OpeningANewStoryTakesItsBadgeAndLowersItsCount) {
  const std::string story = "Ceramics: Throwing on the Wheel (weekend)";
  const int before = menuCount("Workshops & Courses");
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(rowIsNew(story));
  ASSERT_TRUE(tapAndSettle(story));
  EXPECT_TRUE(t().shows("CERAMICS: TH..."));
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  EXPECT_TRUE(t().shows(story));
  EXPECT_FALSE(rowIsNew(story)) << "the badge goes once the story has been opened";
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(menuCount("Workshops & Courses"), before - 1);
  // Opening it again changes nothing more.
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(tapAndSettle(story));
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(menuCount("Workshops & Courses"), before - 1);
}

TEST_F(MenuAndList, OpeningFromLatestLowersLatestAndTheStorysOwnCategory) {
  const int funding = menuCount("Funding, Commissions, Platforms & Calls For Artists");
  t().drag(160, 400, 160, 200, Ms{300});
  pump(1500);
  const int latest = menuCount("Latest Opportunities");
  ASSERT_GT(latest, 0);
  ASSERT_TRUE(tapAndSettle("Latest Opportunities"));
  EXPECT_TRUE(t().shows("LATEST OPPOR..."));
  // The first story of the demo's Latest list is a funding call.
  ASSERT_TRUE(tapAndSettle("NEW"));
  ASSERT_EQ(scene()->data().selectedStoryCat, "a");
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(menuCount("Funding, Commissions, Platforms & Calls For Artists"), funding - 1);
  t().drag(160, 400, 160, 200, Ms{300});
  pump(1500);
  EXPECT_EQ(menuCount("Latest Opportunities"), latest - 1);
}

TEST_F(MenuAndList, ASecondTapDuringASlideDoesNothing) {
  ASSERT_TRUE(passed(t().tap("Workshops & Courses")));
  pump(100);
  (void)t().tap("Jobs & Unpaid Opportunities");  // may already be out of reach
  pump(300);
  EXPECT_TRUE(t().shows("WORKSHOPS &..."));
  EXPECT_FALSE(t().shows("JOBS & UN..."));
  EXPECT_EQ(named("categoryList"), 1);

  ASSERT_TRUE(passed(t().tap("Natural Dyes Workshop")));
  pump(100);
  (void)t().tap("Voice and Presence for Performers");
  (void)t().tapImage("images/backBtn@2.png");
  pump(300);
  EXPECT_TRUE(t().shows("NATURAL DYES..."));
  EXPECT_EQ(named("storyDetail"), 1);
  EXPECT_EQ(named("categoryList"), 0);
  EXPECT_FALSE(t().shows("BREVIO"));
}

TEST_F(MenuAndList, ATabPressDuringASlideLeavesNoViewBehind) {
  ASSERT_TRUE(passed(t().tap("Rudovi Veza")));
  pump(100);
  ASSERT_TRUE(passed(t().tap("Preferences")));
  pump(300);
  EXPECT_EQ(scene()->currentPage(), brevio::PhonePage::Pref);
  EXPECT_EQ(app().mavrel().feedState().showPage, brevio::ShowPage::Pref);
  EXPECT_EQ(named("categoryList"), 0);
  EXPECT_EQ(named("homeMenu"), 0);
  EXPECT_FALSE(t().shows("LONELY ARTS..."));
  EXPECT_EQ(named("preferencesPage"), 1);

  ASSERT_TRUE(passed(t().tap("About")));
  pump(300);
  EXPECT_EQ(named("preferencesPage"), 0);
  EXPECT_EQ(named("aboutPage"), 1);
  ASSERT_TRUE(passed(t().tap("Brevio")));
  pump(300);
  EXPECT_TRUE(t().shows("BREVIO"));
  EXPECT_EQ(named("aboutPage"), 0);
  EXPECT_EQ(app().mavrel().feedState().showPage, brevio::ShowPage::Brevio);
  // The tab of the page shown, at its first level, only plays the tap sound.
  const int sounds = logLines("\"request\":\"sound\"");
  ASSERT_TRUE(passed(t().tap("Brevio")));
  pump(300);
  EXPECT_EQ(logLines("\"request\":\"sound\""), sounds + 1);
  EXPECT_EQ(named("homeMenu"), 1);
}

TEST_F(MenuAndList, TheBrevioTabFromADetailSlidesItRightAndBringsTheMenu) {
  ASSERT_TRUE(tapAndSettle("Jobs & Unpaid Opportunities"));
  ASSERT_TRUE(tapAndSettle("Studio Manager"));
  ASSERT_TRUE(passed(t().tap("Brevio")));
  pump(100);
  const auto detail = t().finder().texts("STUDIO MANAG...");
  ASSERT_FALSE(detail.empty());
  EXPECT_GT(detail[0].centreX(), 160) << "the detail leaves to the right";
  pump(200);
  EXPECT_TRUE(t().shows("BREVIO"));
  EXPECT_EQ(named("storyDetail"), 0);
}

TEST_F(MenuAndList, BackFromADetailRestoresTheScrollPosition) {
  ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
  t().drag(160, 400, 160, 150, Ms{400});
  pump(2000);
  const std::string story = "Knitting & Chat, Every Thursday";
  const auto before = t().finder().texts(story);
  ASSERT_EQ(before.size(), 1u) << "the story is in view after the scroll";
  ASSERT_TRUE(tapAndSettle(story));
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  const auto after = t().finder().texts(story);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_DOUBLE_EQ(after[0].centreY(), before[0].centreY());
  EXPECT_DOUBLE_EQ(after[0].centreX(), before[0].centreX());
}

TEST_F(MenuAndList, TheTogglesSwitchTheirImageAndMode) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
  pump(50);
  EXPECT_EQ(scene()->brevioDepth(), brevio::BrevioDepth::Month);
  ASSERT_TRUE(passed(t().tapImage("images/listBtn@2.png")));
  pump(50);
  EXPECT_EQ(scene()->brevioDepth(), brevio::BrevioDepth::List);
  EXPECT_TRUE(passed(t().expectShows("WORKSHOPS &...")));
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
  ASSERT_TRUE(passed(t().tapImage("images/mapBtn@2.png")));
  pump(50);
  EXPECT_EQ(scene()->brevioDepth(), brevio::BrevioDepth::Maps);
  EXPECT_TRUE(t().finder().images("images/mapBtn@2.png").empty());
}

TEST_F(MenuAndList, TheResumePollResyncsAndTheMenuShowsItWhenBuiltAgain) {
  const std::string funding = "Funding, Commissions, Platforms & Calls For Artists";
  const int allRegions = menuCount(funding);
  // Only the North West (region 5), where every Rudovi Veza notice is.
  brevio::RegionFlags flags;
  flags.set(5, true);
  ASSERT_TRUE(brevio::writeRegionFlags(engine_->files(), flags));
  t().resume();
  pump(200);
  EXPECT_TRUE(app().mavrel().feedState().resumeActive);
  pump(6000);
  EXPECT_FALSE(app().mavrel().feedState().resumeActive) << "the poll has run";
  EXPECT_EQ(menuCount(funding), allRegions) << "the menu shown keeps its counts";
  ASSERT_TRUE(tapAndSettle("Preferences"));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_LT(menuCount(funding), allRegions);
  EXPECT_GT(menuCount("Rudovi Veza"), 0);
}

TEST_F(MenuAndList, NoRegionChosenCountsAsNationwide) {
  const std::vector<std::string> titles = {"Funding, Commissions, Platforms & Calls For Artists",
                                           "Workshops & Courses", "Websites & Services",
                                           "Jobs & Unpaid Opportunities", "Rudovi Veza"};
  std::vector<int> nationwide;
  for (const auto& title : titles) nationwide.push_back(menuCount(title));
  // All ten flags "0": the feed asks for every story, and every story counts.
  ASSERT_TRUE(brevio::writeRegionFlags(engine_->files(), brevio::RegionFlags{}));
  t().resume();
  pump(6200);
  ASSERT_FALSE(app().mavrel().feedState().resumeActive) << "the poll has synced";
  ASSERT_TRUE(tapAndSettle("Preferences"));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_EQ(menuCount(titles[i]), nationwide[i]) << titles[i];
    EXPECT_GT(menuCount(titles[i]), 0) << titles[i];
  }
  ASSERT_TRUE(tapAndSettle("Websites & Services"));
  EXPECT_TRUE(t().shows("NEW"));
}

}  // namespace
}  // namespace scenario
