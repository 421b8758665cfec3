// The tablet's month view and map, on both tablet profiles: cells at rest and selected, the
// selected day and its rows kept across months, the day rows' titles, images and lock, a course
// opened from the rows and the way back, the ground that swallows touches, and the map with its
// markers gone on every way out.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "TabletScenario.h"
#include "records/story/CategoryCode.h"

namespace scenario {
namespace {

using brevio::BrevioDepth;
using brevio::kCellAlphaHeld;
using brevio::kCellAlphaRest;
using testsupport::passed;

// Three courses on the 26th (one title of exactly 40 bytes, one of 42 whose 41st byte falls
// inside a two-byte letter), one on the 28th, and notices with postcodes.
const char* const kStories = R"([
  {"id": "7101", "category": "c", "title": "Forty bytes exactly: 0123456789abcdefghi",
   "published_date": "-40d", "event_date": "+3d", "regions": "10"},
  {"id": "7102", "category": "c", "title": "Course B", "published_date": "-40d",
   "event_date": "+3d", "regions": "10"},
  {"id": "7103", "category": "c", "title": "A title cut inside a letter: 0123456789\u00e9z",
   "published_date": "-40d", "event_date": "+3d", "regions": "10"},
  {"id": "7104", "category": "c", "title": "Lone Course", "published_date": "-40d",
   "event_date": "+5d", "regions": "10"},
  {"id": "5301", "category": "f", "title": "Notice at M1", "published_date": "-3d",
   "regions": "10", "postcode": "M1 1AE"},
  {"id": "5302", "category": "f", "title": "Another at M1", "published_date": "-3d",
   "regions": "10", "postcode": "M1 1AE"},
  {"id": "5303", "category": "f", "title": "No postcode", "published_date": "-3d",
   "regions": "10"}
])";

const char* const kPostcodes = R"([{"postcode": "M1 1AE", "lat": 53.4773, "lon": -2.2309}])";

class TabletCalendar : public TabletScenario {
 protected:
  void SetUp() override { launch(std::string(kStories), kPostcodes); }

  void openMonthView() {
    ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
    ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
    pump(100);
    ASSERT_EQ(scene()->brevioDepth(), BrevioDepth::Month);
    ASSERT_NE(scene()->monthView(), nullptr);
  }
  // The date texts of the cells drawn as selected; every other cell must be at rest.
  std::vector<std::string> heldCells() {
    std::vector<std::string> held;
    for (const auto& cell : scene()->monthView()->calendar()->cells()) {
      if (std::abs(cell->alpha() - kCellAlphaHeld) < 1e-9) {
        held.push_back(cell->name);
      } else {
        EXPECT_NEAR(cell->alpha(), kCellAlphaRest, 1e-9) << cell->name;
      }
    }
    return held;
  }
  std::vector<std::string> rowTitles() {
    std::vector<std::string> titles;
    for (const auto& row : scene()->monthView()->dayRows()) {
      for (const auto& c : row->children())
        if (c->name == "rowTitle") titles.push_back(static_cast<engine::Text&>(*c).text());
    }
    return titles;
  }
  std::vector<std::string> rowImages() {
    std::vector<std::string> files;
    for (const auto& row : scene()->monthView()->dayRows())
      files.push_back(static_cast<engine::Image&>(*row->child(0)).file());
    return files;
  }
  [[nodiscard]] const engine::NativeView* nativeMap() const {
    for (const auto& v : engine_->native().views())
      if (v.kind == engine::NativeViewKind::Map) return &v;
    return nullptr;
  }
};

TEST_P(TabletCalendar, TheSelectedDayAndItsRowsAreKeptAcrossMonths) {
  openMonthView();
  EXPECT_TRUE(t().shows("December 2026"));
  EXPECT_TRUE(heldCells().empty());
  ASSERT_TRUE(tapAndSettle("26"));
  EXPECT_EQ(heldCells(), std::vector<std::string>{"2026-12-26"});
  EXPECT_EQ(rowTitles(), (std::vector<std::string>{
                             "Forty bytes exactly: 0123456789abcdefghi",
                             "Course B",
                             "A title cut inside a letter: 0123456789...",
                         }));
  EXPECT_EQ(rowImages(), (std::vector<std::string>{"images/locRects1.png", "images/locRects2.png",
                                                   "images/locRects3.png"}));

  ASSERT_TRUE(passed(t().tapImage("images/monthNext-iPad.png")));
  pump(100);
  EXPECT_TRUE(t().shows("January 2027"));
  EXPECT_TRUE(heldCells().empty()) << "no cell of the new month is highlighted";
  EXPECT_EQ(rowTitles().size(), 3u) << "the rows of the selected day stay";
  ASSERT_TRUE(passed(t().tapImage("images/monthPrev-iPad.png")));
  pump(100);
  EXPECT_EQ(heldCells(), std::vector<std::string>{"2026-12-26"}) << "back in its month";

  ASSERT_TRUE(tapAndSettle("28"));
  EXPECT_EQ(heldCells(), std::vector<std::string>{"2026-12-28"});
  EXPECT_EQ(rowTitles(), std::vector<std::string>{"Lone Course"});
  EXPECT_EQ(rowImages(), std::vector<std::string>{"images/locRects4.png"});
}

TEST_P(TabletCalendar, ACourseOpensOnceFromTheRowsAndComesBackToTheMonthAsItWas) {
  const int unread = scene()->data().results.counts.courses;
  openMonthView();
  ASSERT_TRUE(passed(t().tapImage("images/monthNext-iPad.png")));
  ASSERT_TRUE(passed(t().tapImage("images/monthPrev-iPad.png")));
  ASSERT_TRUE(tapAndSettle("26"));
  // Two rows released in one breath: the lock lets only the first act.
  // The list beneath shows the same titles: the rows are tapped where they stand.
  const auto rows = scene()->monthView()->dayRows();
  ASSERT_EQ(rows.size(), 3u);
  auto tapRow = [this, &rows](std::size_t i) {
    const engine::Bounds b = rows[i]->contentBounds();
    t().tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  };
  tapRow(1);
  EXPECT_TRUE(scene()->monthView()->rowsLocked());
  tapRow(0);
  tapRow(2);
  ASSERT_NE(scene()->detail(), nullptr);
  EXPECT_EQ(scene()->detail()->texts().storyId, "7102");
  pump(300);
  EXPECT_FALSE(scene()->monthView()->rowsLocked());
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Month2);
  EXPECT_EQ(scene()->data().results.counts.courses, unread) << "the calendar marks nothing read";
  EXPECT_EQ(countLabel(brevio::kCoursesIndex), unread);

  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Month);
  EXPECT_TRUE(t().shows("December 2026"));
  EXPECT_EQ(heldCells(), std::vector<std::string>{"2026-12-26"});
  EXPECT_EQ(rowTitles().size(), 3u);
  EXPECT_EQ(t().finder().images("images/listBtn@2.png").size(), 1u) << "toggle in month mode";
  EXPECT_TRUE(t().finder().images("images/backBtn@2.png").empty());
  EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES");
  EXPECT_EQ(scene()->listPanel().x(), 0);
  EXPECT_EQ(scene()->monthPanel().x(), 0);

  // The toggle closes the month view; the list beneath was kept and answers again.
  ASSERT_TRUE(passed(t().tapImage("images/listBtn@2.png")));
  pump(100);
  EXPECT_EQ(scene()->monthView(), nullptr);
  EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::List);
  EXPECT_TRUE(t().shows("Course B"));
}

TEST_P(TabletCalendar, TheMonthViewSwallowsTouchesMeantForTheListBeneath) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  const engine::Found row = t().finder().texts("Course B").at(0);
  const engine::Bounds b = row.object->contentBounds();
  ASSERT_TRUE(passed(t().tapImage("images/monthBtn@2.png")));
  pump(100);
  const double y = scene()->listPanel().y();
  t().tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  (void)t().wheel((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, -80);
  pump(500);
  EXPECT_EQ(scene()->detail(), nullptr);
  EXPECT_EQ(scene()->listPanel().y(), y) << "the scroller beneath does not move";

  // Another menu entry removes the month view; the Workshops list comes back in list mode.
  ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
  EXPECT_EQ(scene()->monthView(), nullptr);
  EXPECT_EQ(scene()->monthPanel().numChildren(), 0u);
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  EXPECT_EQ(t().finder().images("images/monthBtn@2.png").size(), 1u);
}

// The month view's ground hides the list beneath down to the screen's bottom edge: a strip left
// open there showed the rows of the list as a grey line under the calendar.
TEST_P(TabletCalendar, TheMonthViewGroundCoversThePanelToTheScreensBottom) {
  openMonthView();
  const engine::GroupPtr& view = scene()->monthView()->group();
  const engine::DisplayObject* ground = nullptr;
  for (const auto& c : view->children())
    if (c->name == "monthGround") ground = c.get();
  ASSERT_NE(ground, nullptr);
  const engine::Bounds b = ground->contentBounds();
  const engine::Bounds screen = t().finder().screen();
  EXPECT_GE(b.yMax, screen.yMax - 1e-9) << "the ground ends at " << b.yMax;
  EXPECT_GE(b.xMax, screen.xMax - 1e-9);
}

TEST_P(TabletCalendar, TheMapShowsTheNoticesAndGoesOnEveryWayOut) {
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the list toggle", [this] { (void)t().tapImage("images/listBtn@2.png"); }},
      {"another category", [this] { (void)t().tap("Workshops & Courses"); }},
      {"a side-bar panel",
       [this] {
         (void)t().tapImage("images/tabIcon1-iPad.png");
         EXPECT_EQ(t().finder().images("images/mapBtn@2.png").size(), 1u)
             << "the toggle is back in list mode";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (scene()->panel()) {
      ASSERT_TRUE(passed(t().tap("Done")));
      pump(300);
    }
    ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
    ASSERT_TRUE(passed(t().tapImage("images/mapBtn@2.png")));
    EXPECT_EQ(scene()->brevioDepth(), BrevioDepth::Maps);
    for (int i = 0; i < 100 && scene()->mapView()->pendingLookups() > 0; ++i) pump(16);
    const engine::NativeView* map = nativeMap();
    ASSERT_NE(map, nullptr);
    // Over the right-hand panel, 330 by 338 points of the frame, wherever the profile puts it.
    const engine::Bounds panel = scene()->mapView()->group()->child(0)->contentBounds();
    EXPECT_NEAR(map->bounds.xMin, panel.xMin, 1e-6);
    EXPECT_NEAR(map->bounds.yMin, panel.yMin, 1e-6);
    EXPECT_NEAR(map->bounds.width(), panel.width(), 1e-6);
    EXPECT_NEAR(map->bounds.height(), panel.height(), 1e-6);
    EXPECT_NEAR(scene()->mapView()->group()->child(0)->width(), 330, 1e-6);
    EXPECT_NEAR(scene()->mapView()->group()->child(0)->height(), 338, 1e-6);
    ASSERT_EQ(map->markers.size(), 2u) << "two notices at one postcode";
    EXPECT_EQ(map->markers[0].latitude, map->markers[1].latitude);
    const auto& log = engine_->native().log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.find("\"mapCentre\"") != std::string::npos;
    })) << "the tablet also sets the centre";
    c.leave();
    EXPECT_EQ(nativeMap(), nullptr);
    EXPECT_EQ(scene()->mapView(), nullptr);
    pump(300);
  }
  // The clean-up of a rebuilt scene while a map is shown.
  ASSERT_TRUE(passed(t().tap("Done")));
  pump(300);
  ASSERT_TRUE(tapAndSettle("Rudovi Veza"));
  ASSERT_TRUE(passed(t().tapImage("images/mapBtn@2.png")));
  ASSERT_NE(nativeMap(), nullptr);
  app().mavrel().changeScene(brevio::kTitlePageIPadScene);
  pump(1500);
  EXPECT_TRUE(engine_->native().views().empty());
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletCalendar, ::testing::Values("tablet", "tablet3"));

// Titles of wide letters on the 26th: forty bytes of them, and more, which the 40-byte rule
// alone would let run over the row's arrow and past its edge; a narrow one that stays whole.
const char* const kWideTitles = R"([
  {"id": "7201", "category": "c", "title": "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
   "published_date": "-40d", "event_date": "+3d", "regions": "10"},
  {"id": "7202", "category": "c", "title": "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
   "published_date": "-40d", "event_date": "+3d", "regions": "10"},
  {"id": "7203", "category": "c", "title": "Forty bytes exactly: 0123456789abcdefghi",
   "published_date": "-40d", "event_date": "+3d", "regions": "10"}
])";

class TabletCalendarWideTitles : public TabletCalendar {
 protected:
  void SetUp() override { launch(std::string(kWideTitles), "[]"); }
};

TEST_P(TabletCalendarWideTitles, ADayRowsTitleEndsBeforeItsArrow) {
  openMonthView();
  ASSERT_TRUE(tapAndSettle("26"));
  const auto titles = rowTitles();
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_TRUE(titles[0].starts_with("WWWW") && titles[0].ends_with("...")) << titles[0];
  EXPECT_LT(titles[0].size(), 43u) << "cut by characters, fewer than forty";
  EXPECT_TRUE(titles[1].starts_with("MMMM") && titles[1].ends_with("...")) << titles[1];
  EXPECT_EQ(titles[2], "Forty bytes exactly: 0123456789abcdefghi") << "a title that fits stays";
  for (const auto& row : scene()->monthView()->dayRows()) {
    const engine::DisplayObject* title = nullptr;
    const engine::DisplayObject* arrow = nullptr;
    for (const auto& c : row->children()) {
      if (c->name == "rowTitle") title = c.get();
      if (c->kind() == engine::ObjectKind::Image &&
          static_cast<const engine::Image&>(*c).file() == "images/arrow.png")
        arrow = c.get();
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(arrow, nullptr);
    // A one-line text is as wide as its letters.
    EXPECT_LT(title->contentBounds().xMax, arrow->contentBounds().xMin)
        << static_cast<const engine::Text*>(title)->text();
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletCalendarWideTitles,
                         ::testing::Values("tablet", "tablet3"));



// Twelve courses on the 26th: their rows run on below the screen's bottom edge, where a finger
// reaches them only by scrolling the rows.
std::string twelveCourses() {
  std::string list = "[";
  for (int i = 1; i <= 12; ++i) {
    char story[200];
    std::snprintf(story, sizeof story,
                  R"(%s{"id": "%d", "category": "c", "title": "Course %02d",)"
                  R"( "published_date": "-40d", "event_date": "+3d", "regions": "10"})",
                  i == 1 ? "" : ",", 7300 + i, i);
    list += story;
  }
  return list + "]";
}

class TabletCalendarFullDay : public TabletCalendar {
 protected:
  void SetUp() override { launch(twelveCourses(), "[]"); }
};

TEST_P(TabletCalendarFullDay, RowsBelowTheScreensEdgeScrollIntoReach) {
  openMonthView();
  ASSERT_TRUE(tapAndSettle("26"));
  ASSERT_EQ(scene()->monthView()->dayRows().size(), 12u);
  EXPECT_TRUE(t().shows("Course 01"));
  ASSERT_FALSE(t().shows("Course 12")) << "the last row starts below the screen";
  const engine::Found first = t().finder().texts("Course 01").at(0);
  // The wheel over the rows, and a drag up them, both bring the last row into view.
  ASSERT_TRUE(t().wheel(first.tapX(), first.tapY(), -400));
  pump(500);
  EXPECT_TRUE(t().shows("Course 12"));
  EXPECT_FALSE(t().shows("Course 01")) << "the first rows went up under the calendar";
  ASSERT_TRUE(t().wheel(first.tapX(), first.tapY(), 400));
  pump(500);
  ASSERT_TRUE(t().shows("Course 01"));
  const engine::Found again = t().finder().texts("Course 01").at(0);
  t().drag(again.tapX(), again.tapY(), again.tapX(), again.tapY() - 150, Ms{300});
  pump(2000);
  ASSERT_TRUE(t().shows("Course 12"));
  EXPECT_EQ(scene()->detail(), nullptr) << "a drag opens nothing";
  ASSERT_TRUE(passed(t().tap("Course 12")));
  ASSERT_NE(scene()->detail(), nullptr);
  EXPECT_EQ(scene()->detail()->texts().storyId, "7312");
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletCalendarFullDay, ::testing::Values("tablet", "tablet3"));


}  // namespace
}  // namespace scenario
