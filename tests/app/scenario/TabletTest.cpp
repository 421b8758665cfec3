// The tablet's main scene on both tablet profiles against the demo host: the side menu and its
// guard, the count labels, the list, the detail and back, the Favourites list's edit mode and
// delete, the modal panels, the reload button and the resume poll.

#include "TabletScenario.h"
#include "engine/sql/Database.h"
#include "records/story/CategoryCode.h"

namespace scenario {
namespace {

using brevio::kCoursesIndex;
using brevio::kFavouritesIndex;
using brevio::kLatestIndex;
using testsupport::passed;

class Tablet : public TabletScenario {
 protected:
  void SetUp() override { launch(); }
  // True when the story with `title` is in the Latest list of the scene's results.
  bool isLatest(const std::string& title) {
    for (const auto& e : scene()->data().results.latestList) {
      if (e.story && e.story->title == title) return true;
    }
    return false;
  }
};

TEST_P(Tablet, OpensOnTheSideMenuWithNothingSelected) {
  EXPECT_TRUE(t().shows("VELMORA"));
  EXPECT_TRUE(t().shows("Brevio"));
  EXPECT_EQ(headerTitle(), "PLEASE SELECT A CATEGORY");
  EXPECT_TRUE(t().shows("Funding, Commissions, Plat..."));
  EXPECT_TRUE(t().shows("Velmora News"));
  EXPECT_EQ(scene()->menu()->highlighted(), 0);
  EXPECT_TRUE(engine_->input().multitouch());
  for (int i = 1; i <= kLatestIndex; ++i) EXPECT_GE(countLabel(i), 0) << i;
  EXPECT_EQ(scene()->menu()->countLabel(brevio::kNewsIndex), nullptr);
}

TEST_P(Tablet, ASecondMenuTapWithin250MsMovesTheHighlightAndOpensNothing) {
  ASSERT_TRUE(passed(t().tap("Workshops & Courses")));
  pump(100);
  EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES");
  ASSERT_TRUE(passed(t().tap("Websites & Services")));
  EXPECT_EQ(scene()->menu()->highlighted(), 3) << "the highlight moves";
  EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES") << "the guard refused the selection";
  pump(200);
  ASSERT_TRUE(passed(t().tap("Websites & Services")));
  EXPECT_EQ(headerTitle(), "WEBSITES & SERVICES");
  // Entry 8 clears the main area for the news.
  pump(300);
  ASSERT_TRUE(passed(t().tap("Velmora News")));
  EXPECT_EQ(headerTitle(), "NEWS");
  EXPECT_EQ(scene()->currentPage(), brevio::TabletPage::About);
  EXPECT_EQ(scene()->listPanel().numChildren(), 0u);
}

TEST_P(Tablet, ReadingANewStoryLowersItsCountLabelsAtOnce) {
  const std::string story = "Ceramics: Throwing on the Wheel (weekend)";
  const int courses = countLabel(kCoursesIndex);
  const int latest = countLabel(kLatestIndex);
  const bool storyIsLatest = isLatest(story);
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(tapAndSettle(story));
  EXPECT_EQ(countLabel(kCoursesIndex), courses - 1) << "before the detail has slid in";
  EXPECT_EQ(countLabel(kLatestIndex), latest - (storyIsLatest ? 1 : 0));
  EXPECT_EQ(headerTitle(), "CERAMICS: THROWING ON THE WH...");
  // Back, and the same story again: nothing more is lowered.
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES");
  ASSERT_TRUE(tapAndSettle(story));
  EXPECT_EQ(countLabel(kCoursesIndex), courses - 1);
}

TEST_P(Tablet, ADoubleTapOnARowDuringTheSlideOpensOneStoryAndLowersOneCount) {
  const std::string story = "Ceramics: Throwing on the Wheel (weekend)";
  const int courses = countLabel(kCoursesIndex);
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(passed(t().tap(story)));
  pump(30);
  (void)t().tap(story);  // the row may still be under the finger, sliding away
  pump(300);
  EXPECT_EQ(countLabel(kCoursesIndex), courses - 1);
  EXPECT_EQ(headerTitle(), "CERAMICS: THROWING ON THE WH...");
  EXPECT_EQ(scene()->detailPanel().numChildren(), 1u) << "one detail";
  EXPECT_EQ(scene()->listPanel().numChildren(), 0u) << "the list went at the end of its slide";
}

TEST_P(Tablet, ListToDetailAndBackRestoresThePanelsPosition) {
  ASSERT_TRUE(tapAndSettle("Latest Opportunities"));
  t().drag(315, 300, 315, 100, Ms{300});
  pump(3000);
  const double position = scene()->listPanel().y();
  ASSERT_LT(position, -100) << "the drag scrolled the list";
  ASSERT_FALSE(scene()->scroller().dragged());
  // Tap the row at the middle of the main area.
  const std::vector<engine::Found> rows = t().finder().texts("NEW");
  ASSERT_FALSE(rows.empty());
  t().tapAt(260, rows[rows.size() / 2].centreY());
  pump(300);
  EXPECT_NE(scene()->detail(), nullptr);
  EXPECT_EQ(scene()->brevioDepth(), brevio::BrevioDepth::Detail);
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(headerTitle(), "LATEST OPPORTUNITIES");
  EXPECT_DOUBLE_EQ(scene()->listPanel().y(), position);
  EXPECT_DOUBLE_EQ(scene()->listPanel().x(), 0);
}

TEST_P(Tablet, ADragOverARowOpensNothing) {
  ASSERT_TRUE(tapAndSettle("Latest Opportunities"));
  const auto before = countLabel(kLatestIndex);
  t().drag(315, 200, 315, 170, Ms{200});
  pump(100);
  EXPECT_EQ(scene()->detail(), nullptr);
  EXPECT_EQ(countLabel(kLatestIndex), before);
}

TEST_P(Tablet, StarringAddsAFavouriteAndDeletingItRebuildsOnTheFavourites) {
  const std::string story = "Ceramics: Throwing on the Wheel (weekend)";
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(tapAndSettle(story));
  ASSERT_TRUE(passed(t().tapImage("images/star2.png")));
  ASSERT_TRUE(passed(t().expectAlert("Favourited!")));
  ASSERT_TRUE(passed(t().answer("OK")));
  EXPECT_EQ(countLabel(kFavouritesIndex), 1) << "the label follows at once";
  EXPECT_FALSE(t().finder().images("images/star.png").empty());
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);

  pump(300);
  ASSERT_TRUE(tapAndSettle("Favourites"));
  EXPECT_EQ(headerTitle(), "FAVOURITES");
  EXPECT_TRUE(t().shows(story));
  EXPECT_EQ(t().finder().texts("Workshops & Courses").size(), 2u)
      << "the menu entry and the heading";
  // A drag that ends over the delete button deletes nothing; neither does a hidden one.
  ASSERT_TRUE(t().finder().images("images/deleteBtn@2.png").empty());
  ASSERT_TRUE(passed(t().tapImage("images/editBtn@2.png")));
  pump(200);
  const auto del = t().finder().images("images/deleteBtn@2.png");
  ASSERT_EQ(del.size(), 1u);
  t().press(400, del[0].centreY());
  t().move(del[0].centreX(), del[0].centreY());
  t().release(del[0].centreX(), del[0].centreY());
  pump(300);
  EXPECT_EQ(countLabel(kFavouritesIndex), 1);

  brevio::TabletMainScene* before = scene();
  ASSERT_TRUE(passed(t().tapImage("images/deleteBtn@2.png")));
  pump(1500);
  ASSERT_NE(scene(), before) << "the scene was built anew";
  EXPECT_EQ(app().mavrel().currentScene().text(), "titlepageiPad");
  EXPECT_EQ(scene()->menu()->highlighted(), kFavouritesIndex);
  EXPECT_EQ(headerTitle(), "FAVOURITES");
  EXPECT_TRUE(scene()->list()->editMode());
  EXPECT_TRUE(t().shows("You currently have"));
  EXPECT_FALSE(t().shows(story));
  EXPECT_EQ(countLabel(kFavouritesIndex), 0);
  // The Edit button stays on an empty Favourites list, in its Done state.
  EXPECT_FALSE(t().finder().images("images/doneBtn@2.png").empty());
}

TEST_P(Tablet, APanelBlocksEveryTapBeneathAndItsButtonActsOncePerOpening) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  struct Case {
    const char* button;
    const char* title;
    const char* close;
    bool post;
  };
  for (const Case& c : {Case{"images/tabIcon1-iPad.png", "Preferences", "Done", false},
                        Case{"images/tabicon4New-iPad.png", "Information", "Done", false},
                        Case{"images/addPostBtn-iPad.png", "Add Post", "Cancel", true}}) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(passed(t().tapImage(c.button)));
    pump(250);
    EXPECT_TRUE(t().shows(c.title));
    EXPECT_TRUE(scene()->panelOpen());
    EXPECT_EQ(scene()->postPanelOpen(), c.post);
    // The menu, the list and the reload button lie under the dimming layer.
    (void)t().tap("Websites & Services");
    (void)t().tap("Funding Applications Workshop");
    (void)t().tapImage("images/reload-iPad.png");
    pump(300);
    EXPECT_EQ(scene()->menu()->highlighted(), kCoursesIndex);
    EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES");
    EXPECT_EQ(scene()->detail(), nullptr);
    EXPECT_FALSE(engine_->native().activityIndicator());

    ASSERT_TRUE(passed(t().tap(c.close)));
    EXPECT_FALSE(scene()->panelOpen());
    (void)t().tap(c.close);  // a second tap during the slide down
    pump(250);
    EXPECT_EQ(scene()->panel(), nullptr);
    EXPECT_FALSE(t().shows(c.title));
    EXPECT_EQ(scene()->modalLayer().numChildren(), 0u) << "everything of the panel went";
  }
  ASSERT_TRUE(tapAndSettle("Websites & Services"));
  EXPECT_EQ(headerTitle(), "WEBSITES & SERVICES");
}

TEST_P(Tablet, TheReloadButtonRebuildsTheScene) {
  brevio::TabletMainScene* before = scene();
  ASSERT_TRUE(passed(t().tapImage("images/reload-iPad.png")));
  EXPECT_TRUE(engine_->native().activityIndicator());
  pump(2000);
  EXPECT_NE(scene(), before);
  EXPECT_EQ(app().mavrel().currentScene().text(), "titlepageiPad");
  EXPECT_FALSE(engine_->native().activityIndicator());
  EXPECT_EQ(headerTitle(), "PLEASE SELECT A CATEGORY");
}

TEST_P(Tablet, TheResumePollRewritesTheSevenCountLabels) {
  ASSERT_GT(countLabel(kCoursesIndex), 0);
  {
    auto db = engine::Database::open(engine_->files().cachePath("store.db3"));
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.value().exec("UPDATE ids SET read = 'yes'").ok());
  }
  app().mavrel().feedState().resumeActive = true;
  pump(6100);
  EXPECT_FALSE(app().mavrel().feedState().resumeActive);
  for (int i : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(countLabel(i), 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Profiles, Tablet, ::testing::Values("tablet", "tablet3"));

}  // namespace
}  // namespace scenario
