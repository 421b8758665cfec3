// The phone's month view and day list on a small course list served by the demo host, whose
// today is 2026-12-23: the marks, the arrows and the ends of the covered range, the day list in
// list order, a course opened from the calendar and the way back, and every way out.

#include <set>

#include "PhoneScenario.h"

namespace scenario {
namespace {

using brevio::BrevioDepth;
using testsupport::passed;

// Three courses on the 26th, one in January, one with a time of day on the 28th, one past, one
// with a malformed date and one without a date. Notices on the board have nothing to do here.
const char* const kCourses = R"([
  {"id": "7001", "category": "c", "title": "Course A", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"},
  {"id": "7002", "category": "c", "title": "Course B", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"},
  {"id": "7003", "category": "c", "title": "", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"},
  {"id": "7004", "category": "c", "title": "Next Month Course", "published_date": "-40d",
   "event_date": "month+1:14", "regions": "10"},
  {"id": "7005", "category": "c", "title": "Timed Course", "published_date": "-40d",
   "event_date": "2026-12-28 10:30:00", "regions": "10"},
  {"id": "7006", "category": "c", "title": "Past Course", "published_date": "-40d",
   "event_date": "-2d", "regions": "10"},
  {"id": "7007", "category": "c", "title": "Odd Date Course", "published_date": "-40d",
   "event_date": "29/12/2026", "regions": "10"},
  {"id": "7008", "category": "c", "title": "Undated Course", "published_date": "-40d",
   "regions": "10"},
  {"id": "7009", "category": "c",
   "title": "A Course Whose Title Is Far Too Long For One Line Of The Day List",
   "published_date": "-40d", "event_date": "+7d", "regions": "10"}
])";

class Calendar : public PhoneScenario {
 protected:
  void SetUp() override { launch(std::string(kCourses)); }

  void openMonthView() {
    ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
    ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
    pump(300);
    ASSERT_EQ(scene()->brevioDepth(), BrevioDepth::Month);
  }
  void openDay(const std::string& dayNumber) {
    ASSERT_TRUE(tapAndSettle(dayNumber));
    ASSERT_EQ(scene()->brevioDepth(), BrevioDepth::Month2);
  }
  // The date texts of the cells that answer touches: the marked days.
  std::set<std::string> markedCells() {
    std::set<std::string> marked;
    if (!scene()->monthView()) return marked;
    for (const auto& cell : scene()->monthView()->calendar()->cells()) {
      if (cell->hasTouchListeners()) marked.insert(cell->name);
    }
    return marked;
  }
  int shownImages(const std::string& file) {
    return static_cast<int>(t().finder().images(file).size());
  }
  // Groups of the scene's root with this name: views still in the tree.
  int viewsNamed(const std::string& name) {
    int n = 0;
    auto* root = scene() ? &scene()->viewLayer() : nullptr;
    if (!root) return 0;
    for (const auto& c : root->children()) n += c->name == name;
    return n;
  }
  bool tapImage(const std::string& file) {
    const bool ok = t().tapImage(file).ok;
    pump(300);
    return ok;
  }
  // The titles of the Workshops stories dated `date`, in list order.
  std::vector<std::string> listedOn(const std::string& date) {
    std::vector<std::string> titles;
    for (const auto& e : scene()->data().results.courses) {
      if (e.story && brevio::dateText(e.story->event_date) == date)
        titles.push_back(e.story->title.value_or(""));
    }
    return titles;
  }
};

TEST_F(Calendar, TheToggleShowsThisMonthWithOnlyTheListedCourseDatesMarked) {
  openMonthView();
  EXPECT_TRUE(t().shows("December 2026"));
  EXPECT_EQ(markedCells(), (std::set<std::string>{"2026-12-26", "2026-12-30"}))
      << "a time of day, a past date, a malformed date or none marks nothing";
  EXPECT_EQ(shownImages("images/redCircle@2.png"), 2) << "one circle for three courses";
  EXPECT_EQ(shownImages("images/listBtn@2.png"), 1) << "the toggle offers the list";
  EXPECT_TRUE(t().shows("31"));

  const int sounds = logLines("\"sound\"");
  EXPECT_TRUE(tapImage("images/monthNext.png"));
  EXPECT_EQ(logLines("\"sound\""), sounds + 1) << "the arrow plays the tap sound";
  EXPECT_TRUE(t().shows("January 2027"));
  EXPECT_EQ(markedCells(), (std::set<std::string>{"2027-01-14"}));

  EXPECT_TRUE(tapImage("images/listBtn@2.png"));
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::List);
  EXPECT_EQ(scene()->monthView(), nullptr);
  EXPECT_EQ(viewsNamed("monthView"), 0) << "removed at once";
  EXPECT_FALSE(t().shows("January 2027"));
  EXPECT_EQ(shownImages("images/monthBtn@2.png"), 1);
  EXPECT_TRUE(t().shows("Course A")) << "the list is usable again";
}

TEST_F(Calendar, TheWheelOverTheMonthViewLeavesTheListBeneathWhereItWas) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  const auto rows = t().finder().texts("Course A");
  ASSERT_EQ(rows.size(), 1u);
  const auto row = rows[0].object->shared_from_this();
  const double top = row->contentBounds().yMin;
  ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
  pump(300);
  EXPECT_FALSE(t().wheel(160, 250, -200)) << "nothing scrolls under the month view";
  ASSERT_TRUE(passed(t().tapImage("images/listBtn@2.png")));
  pump(300);
  EXPECT_DOUBLE_EQ(row->contentBounds().yMin, top) << "the list is where it was";
  EXPECT_TRUE(t().wheel(160, 250, -200)) << "and scrolls again under the pointer";
  EXPECT_LT(row->contentBounds().yMin, top);
}

TEST_F(Calendar, TheArrowsStopAtTheEndsOfTheCoveredRange) {
  openMonthView();
  // Today's year is outside 2013 to 2015: the range is 2026 to 2028.
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(tapImage("images/monthPrev.png"));
  EXPECT_TRUE(t().shows("January 2026"));
  const int sounds = logLines("\"sound\"");
  EXPECT_TRUE(tapImage("images/monthPrev.png"));
  EXPECT_TRUE(t().shows("January 2026")) << "January of the first year stays";
  EXPECT_EQ(logLines("\"sound\""), sounds + 1) << "and the press still sounds";
  for (int i = 0; i < 35; ++i) ASSERT_TRUE(tapImage("images/monthNext.png"));
  EXPECT_TRUE(t().shows("December 2028"));
  EXPECT_TRUE(tapImage("images/monthNext.png"));
  EXPECT_TRUE(t().shows("December 2028")) << "December of the third year stays";
  EXPECT_EQ(shownImages("images/monthNext.png"), 1) << "the arrow is back to its normal image";
}

TEST_F(Calendar, ADayWithThreeCoursesListsThemInListOrder) {
  openMonthView();
  openDay("26");
  EXPECT_TRUE(t().shows("2026-12-26"));
  const std::vector<std::string> expected = listedOn("2026-12-26");
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_TRUE(scene()->dayList());
  std::vector<std::string> shown;
  for (const auto& c : scene()->dayList()->courses()) shown.push_back(c.story.title.value_or(""));
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(t().shows("Course A"));
  EXPECT_TRUE(t().shows("Course B"));
  EXPECT_TRUE(t().shows("No Title"));
  EXPECT_EQ(scene()->monthView(), nullptr);
  EXPECT_EQ(viewsNamed("monthView"), 0) << "the month view slid away and was removed";
  EXPECT_EQ(viewsNamed("categoryList"), 0) << "so did the list";
}

TEST_F(Calendar, ADayListTitleKeepsToOneLineAndSaysItWasCut) {
  openMonthView();
  openDay("30");
  EXPECT_FALSE(t().shows("A Course Whose Title Is Far Too Long For One Line Of The Day List"));
  const std::string full = "A Course Whose Title Is Far Too Long For One Line Of The Day List";
  int cut = 0;
  for (const std::string& text : t().finder().shownTexts()) {
    if (text.size() < 4 || text.compare(text.size() - 3, 3, "...") != 0) continue;
    const std::string kept = text.substr(0, text.size() - 3);
    // Cut at a word of the title, keeping most of it.
    if (full.rfind(kept, 0) == 0 && full[kept.size()] == ' ' && kept.size() > 20) ++cut;
  }
  EXPECT_EQ(cut, 1) << "cut at a word, with \"...\"";
}

TEST_F(Calendar, TwoQuickTapsOnADayBuildOneDayList) {
  openMonthView();
  ASSERT_TRUE(passed(t().tap("26")));
  ASSERT_TRUE(passed(t().tap("26")));
  pump(300);
  EXPECT_EQ(viewsNamed("dayList"), 1);
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Month2);
}

TEST_F(Calendar, ACourseOpensWithoutBeingMarkedReadAndComesBackToItsDay) {
  const int unread = scene()->data().results.counts.courses;
  openMonthView();
  openDay("26");
  ASSERT_TRUE(tapAndSettle("Course B"));
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Detail);
  EXPECT_TRUE(t().shows("COURSE B..."));
  EXPECT_EQ(scene()->data().results.counts.courses, unread) << "the calendar marks nothing read";
  EXPECT_EQ(viewsNamed("dayList"), 0);

  ASSERT_TRUE(tapImage("images/backBtn.png"));
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Month2);
  EXPECT_TRUE(t().shows("2026-12-26"));
  EXPECT_TRUE(t().shows("Course B"));
  EXPECT_EQ(viewsNamed("storyDetail"), 0);

  ASSERT_TRUE(tapImage("images/backBtn.png"));
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Month);
  EXPECT_TRUE(t().shows("December 2026"));
  EXPECT_EQ(shownImages("images/listBtn@2.png"), 1) << "the list comes back in month mode";
  EXPECT_EQ(viewsNamed("dayList"), 0);
  EXPECT_FALSE(t().shows("Course B")) << "the list lies under the month view";
  // The toggle closes the month view that came back with the list.
  EXPECT_TRUE(tapImage("images/listBtn@2.png"));
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::List);
  EXPECT_EQ(viewsNamed("monthView"), 0);
  EXPECT_TRUE(rowIsNew("Course B")) << "still new in the list";
}

TEST_F(Calendar, EveryWayOutLeavesNoCalendarViewBehind) {
  struct Case {
    const char* name;
    bool atDayList;
    std::function<void()> leave;
    BrevioDepth depthAfter;
    brevio::PhonePage pageAfter;
  };
  const Case cases[] = {
      {"list back button at month", false, [this] { tapImage("images/backBtn@2.png"); },
       BrevioDepth::Menu, brevio::PhonePage::Brevio},
      {"another tab at month", false, [this] { scene()->onTabPress("pref"); }, BrevioDepth::Month,
       brevio::PhonePage::Pref},
      {"brevio tab at month", false, [this] { scene()->onTabPress("brevio"); }, BrevioDepth::Menu,
       brevio::PhonePage::Brevio},
      {"another tab at month2", true, [this] { scene()->onTabPress("about"); }, BrevioDepth::Month2,
       brevio::PhonePage::About},
      {"brevio tab at month2", true, [this] { scene()->onTabPress("brevio"); }, BrevioDepth::Menu,
       brevio::PhonePage::Brevio},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene()->onTabPress("brevio");
    pump(300);
    openMonthView();
    if (c.atDayList) openDay("26");
    c.leave();
    pump(300);
    EXPECT_EQ(scene()->currentPage(), c.pageAfter);
    // Leaving by another tab keeps the depth of the brevio page until it is entered again.
    EXPECT_EQ(scene()->brevioDepth(), c.depthAfter);
    EXPECT_EQ(scene()->monthView(), nullptr);
    EXPECT_EQ(scene()->dayList(), nullptr);
    EXPECT_EQ(viewsNamed("monthView"), 0);
    EXPECT_EQ(viewsNamed("dayList"), 0);
    EXPECT_EQ(viewsNamed("categoryList"), 0);
    EXPECT_FALSE(t().shows("December 2026"));
  }
}

// A course of the 26th listed again after a course with a time of day on that date (a date
// text of its own, which the listings server sorts with the 26th): it still shows under the
// 26th's header, after the others of that day, and every reader of the list's positions
// (rows, the day list, the detail) finds it there.
const char* const kCourseDateAgain = R"([
  {"id": "7101", "category": "c", "title": "Course A", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"},
  {"id": "7102", "category": "c", "title": "Timed Course", "published_date": "-40d",
   "event_date": "2026-12-26 10:30:00", "regions": "10"},
  {"id": "7103", "category": "c", "title": "Course A Again", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"}
])";

class CalendarDateAgain : public PhoneScenario {
 protected:
  void SetUp() override { launch(std::string(kCourseDateAgain)); }
};

TEST_F(CalendarDateAgain, ACourseStandsUnderItsOwnDatesHeader) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  std::vector<std::string> rows;
  for (const std::string& text : t().finder().shownTexts()) {
    if (text.starts_with("Course A") || text == "Timed Course" || text.starts_with("26-12-2026"))
      rows.push_back(text);
  }
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], "26-12-2026");
  EXPECT_EQ(rows[1], "Course A");
  EXPECT_EQ(rows[2], "Course A Again");
  EXPECT_TRUE(rows[3].starts_with("26-12-2026")) << "the timed course's own header";
  EXPECT_EQ(rows[4], "Timed Course");

  ASSERT_TRUE(tapAndSettle("Course A Again"));
  EXPECT_TRUE(t().shows("COURSE A AGA...")) << "the row opens its own story";
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
  pump(300);
  ASSERT_TRUE(tapAndSettle("26"));
  ASSERT_TRUE(scene()->dayList());
  std::vector<std::string> day;
  for (const auto& c : scene()->dayList()->courses()) day.push_back(c.story.title.value_or(""));
  EXPECT_EQ(day, (std::vector<std::string>{"Course A", "Course A Again"}));
  ASSERT_TRUE(tapAndSettle("Course A Again"));
  EXPECT_TRUE(t().shows("COURSE A AGA...")) << "the day list opens the same story";
}

}  // namespace
}  // namespace scenario
