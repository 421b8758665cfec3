// The table view as its screens use it: rows drawn as they come into view, row events, and
// scrolling that follows the finger, glides on and springs back at the ends.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/Tester.h"
#include "engine/widgets/ScrollIndicator.h"
#include "engine/widgets/TableView.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;
using engine::RowPhase;
using engine::ScrollMotion;

class TableViewTest : public ::testing::Test {
 protected:
  // A phone-sized table of `rows` rows 56 high, 320 x 480 at the top of the screen.
  engine::TableViewPtr makeTable(int rows, engine::TableViewOptions o = {}) {
    o.onRowRender = [this](const engine::RowRenderEvent& e) {
      rendered.push_back(e.index);
      auto t = app->display().newText(&e.row, label + std::to_string(e.index), {});
      t->setX(100);
      t->setY(e.height / 2);
    };
    o.onRowTouch = [this](const engine::RowTouchEvent& e) {
      events.emplace_back(e.phase, e.index);
    };
    auto table = engine::TableView::create(*app, nullptr, o);
    for (int i = 0; i < rows; ++i) table->insertRow({});
    return table;
  }

  testsupport::TestEngine app;
  engine::Tester tester{*app};
  std::vector<std::size_t> rendered;
  std::vector<std::pair<RowPhase, std::size_t>> events;
  std::string label = "row ";
};

TEST_F(TableViewTest, DrawsOnlyTheRowsInViewAndReleasesThoseFarOut) {
  auto table = makeTable(100);
  // 480 points show rows 0 to 8 (row 8 begins at 448).
  EXPECT_EQ(rendered, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(table->renderedCount(), 9u);
  EXPECT_TRUE(tester.shows("row 8"));
  EXPECT_FALSE(tester.shows("row 9"));

  // A row's worth of scrolling keeps the rows just above drawn.
  table->setContentOffset(-56);
  EXPECT_NE(table->rowGroup(0), nullptr);
  EXPECT_NE(table->rowGroup(9), nullptr);

  // Far down the list only the rows near the view are drawn.
  table->setContentOffset(-56 * 50);
  EXPECT_EQ(table->rowGroup(0), nullptr);
  EXPECT_NE(table->rowGroup(50), nullptr);
  EXPECT_LE(table->renderedCount(), 9u * 3);
  EXPECT_TRUE(tester.shows("row 50"));
  EXPECT_FALSE(tester.shows("row 0"));
}

// The table's thin scroll indicator, found as a person would see it: the bar at its right edge.
const engine::DisplayObject* indicatorOf(const engine::TableView& table) {
  for (const auto& c : table.children())
    if (c->name == "scrollIndicator") return c.get();
  return nullptr;
}

TEST_F(TableViewTest, TheScrollIndicatorFlashesForTallRowsAndShowsWhileTheyMove) {
  auto shortTable = makeTable(5);  // 280 points in a 480 view
  const auto* none = indicatorOf(*shortTable);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->isVisible()) << "rows the table shows whole need no bar";
  shortTable->removeSelf();

  auto table = makeTable(20);  // 1120 points of rows
  const auto* bar = indicatorOf(*table);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible()) << "flashed when the rows first outgrow the table";
  EXPECT_NEAR(bar->contentBounds().height(), 480.0 * 480 / 1120, 1e-9);
  tester.pump(engine::ScrollIndicator::kFlash);
  EXPECT_FALSE(bar->isVisible()) << "briefly";
  table->insertRow({});
  EXPECT_FALSE(bar->isVisible()) << "once";

  tester.press(160, 400);
  for (int k = 1; k <= 5; ++k) {
    tester.pump(Ms{16});
    tester.move(160, 400 - 20 * k);
    EXPECT_TRUE(bar->isVisible()) << "while the finger moves the rows";
  }
  tester.pump(Ms{200});  // at rest before lifting: no glide
  tester.release(160, 300);
  EXPECT_TRUE(bar->isVisible()) << "a moment after";
  EXPECT_GT(bar->contentBounds().yMin, 0) << "moved down as the rows went up";
  tester.pump(engine::ScrollIndicator::kLinger);
  EXPECT_FALSE(bar->isVisible());

  EXPECT_TRUE(tester.wheel(160, 200, -100));
  EXPECT_TRUE(bar->isVisible()) << "a wheel turn shows it too";
  tester.pump(engine::ScrollIndicator::kLinger);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(TableViewTest, ARowDrawnLaterShowsTheStateOfThatMoment) {
  auto table = makeTable(40);
  label = "later ";
  table->setContentOffset(-56 * 20);
  EXPECT_TRUE(tester.shows("later 20"));
  table->setContentOffset(0);
  // Row 0 was released while far away, so it is drawn again with the new state.
  EXPECT_TRUE(tester.shows("later 0"));
}

TEST_F(TableViewTest, ReloadDataDrawsTheDrawnRowsAgain) {
  auto table = makeTable(20);
  label = "fresh ";
  EXPECT_TRUE(tester.shows("row 3"));
  table->reloadData();
  EXPECT_TRUE(tester.shows("fresh 3"));
  EXPECT_FALSE(tester.shows("row 3"));
  table->reloadRow(3);
  EXPECT_EQ(rendered.back(), 3u);
}

TEST_F(TableViewTest, ContentOffsetIsSetAtOnceAndClampedToTheRows) {
  auto table = makeTable(20);  // 1120 points of rows in a 480 view
  EXPECT_DOUBLE_EQ(table->contentHeight(), 1120);
  struct Case {
    double set, want;
  };
  for (const Case c : {Case{-100, -100}, Case{-5000, -640}, Case{40, 0}, Case{-640, -640}}) {
    table->setContentOffset(c.set);
    EXPECT_DOUBLE_EQ(table->contentOffset(), c.want) << "set " << c.set;
    EXPECT_FALSE(table->isScrolling());
  }
  table->deleteAllRows();
  EXPECT_EQ(table->rowCount(), 0u);
  EXPECT_EQ(table->renderedCount(), 0u);
  EXPECT_DOUBLE_EQ(table->contentOffset(), 0);
  EXPECT_FALSE(tester.shows("row 1"));
}

TEST_F(TableViewTest, AQuickTouchIsATapAndARestingOneIsAPressThenARelease) {
  auto table = makeTable(10);
  tester.tapAt(160, 56 * 2 + 20);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(RowPhase::Tap, std::size_t{2}));

  events.clear();
  tester.press(160, 56 * 4 + 20);
  tester.pump(Ms{99});
  EXPECT_TRUE(events.empty()) << "the press waits for the finger to rest";
  tester.pump(Ms{1});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(RowPhase::Press, std::size_t{4}));
  tester.release(160, 56 * 4 + 20);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], std::make_pair(RowPhase::Release, std::size_t{4}));
}

TEST_F(TableViewTest, ADragScrollsAndIsNotATap) {
  auto table = makeTable(100);
  tester.drag(160, 400, 160, 200, Ms{160});
  EXPECT_TRUE(events.empty());
  EXPECT_DOUBLE_EQ(table->contentOffset(), -200) << "the content follows the finger";

  // A press that has been sent is cancelled when the finger starts to drag.
  events.clear();
  tester.pump(Ms{3000});
  tester.press(160, 300);
  tester.pump(Ms{150});
  tester.move(160, 330);
  tester.release(160, 330);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, RowPhase::Press);
  EXPECT_EQ(events[1].first, RowPhase::Cancelled);
}

TEST_F(TableViewTest, AFlingGlidesOnWithTheFingersSpeedAndDecays) {
  auto table = makeTable(100);
  tester.drag(160, 400, 160, 200, Ms{160});  // 1.25 points per ms upward
  ASSERT_TRUE(table->isScrolling());
  const double tau = ScrollMotion::kGlideTimeConstant;
  const double v = -200.0 / 160.0;
  int done = 0;  // ms pumped since the release
  for (int t : {16, 100, 400, 1000}) {
    SCOPED_TRACE(t);
    tester.pump(Ms{t - done});
    done = t;
    EXPECT_NEAR(table->contentOffset(), -200 + v * tau * (1 - std::exp(-t / tau)), 1e-9);
  }
  // It comes to rest short of the endless glide's end, where its speed falls below the minimum.
  tester.pump(Ms{5000});
  EXPECT_FALSE(table->isScrolling());
  const double stop = tau * std::log(std::abs(v) / ScrollMotion::kMinSpeed);
  EXPECT_NEAR(table->contentOffset(), -200 + v * tau * (1 - std::exp(-stop / tau)), 1e-9);
  // The rows that glided into view are drawn.
  const auto first = static_cast<std::size_t>(-table->contentOffset() / 56);
  EXPECT_NE(table->rowGroup(first), nullptr);
}

TEST_F(TableViewTest, PulledPastTheTopItSpringsBackInExactTime) {
  auto table = makeTable(100);
  tester.drag(160, 100, 160, 300, Ms{160});
  // Past the end the content follows half the finger's way.
  EXPECT_DOUBLE_EQ(table->contentOffset(), 100);
  tester.pump(Ms{150});
  // Half of the spring's 300 ms, easing out: three quarters of the way back.
  EXPECT_NEAR(table->contentOffset(), 25, 1e-9);
  tester.pump(Ms{150});
  EXPECT_DOUBLE_EQ(table->contentOffset(), 0);
  EXPECT_FALSE(table->isScrolling());
}

TEST_F(TableViewTest, AFlingIntoTheBottomOvershootsAndComesBackToTheEnd) {
  auto table = makeTable(20);  // the end is at -640
  double furthest = 0;
  app->runtime().addFrameListener(
      [&](Ms) { furthest = std::min(furthest, table->contentOffset()); });
  tester.drag(160, 460, 160, 60, Ms{160});  // 2.5 points per ms
  tester.pump(Ms{3000});
  EXPECT_LT(furthest, -640);
  EXPECT_GT(furthest, -640 - 2.5 * ScrollMotion::kOvershootTimeConstant);
  EXPECT_DOUBLE_EQ(table->contentOffset(), -640);
  EXPECT_FALSE(table->isScrolling());
}

TEST_F(TableViewTest, TheWheelScrollsTheTableWithinItsEndsUnlessAFingerHoldsIt) {
  engine::TableViewOptions o;
  o.height = 400;
  auto table = makeTable(20, o);  // the end is at 400 - 1120 = -720
  struct Case {
    double dy, want;
  };
  for (const Case c :
       {Case{-100, -100}, Case{-1000, -720}, Case{60.5, -659.5}, Case{5000, 0}, Case{-720, -720}}) {
    EXPECT_TRUE(tester.wheel(160, 200, c.dy));
    EXPECT_DOUBLE_EQ(table->contentOffset(), c.want) << "wheel " << c.dy;
    EXPECT_FALSE(table->isScrolling());
  }
  EXPECT_TRUE(tester.shows("row 19")) << "the rows scrolled into view are drawn";
  EXPECT_FALSE(tester.wheel(160, 440, -40)) << "below the table";

  tester.press(160, 200);
  tester.wheel(160, 200, 100);
  EXPECT_DOUBLE_EQ(table->contentOffset(), -720) << "the finger holds the rows";
  tester.pump(Ms{500});
  tester.release(160, 200);

  // A wheel turn during a glide stops it where the turn leaves it.
  tester.drag(160, 100, 160, 300, Ms{160});
  tester.pump(Ms{100});
  ASSERT_TRUE(table->isScrolling());
  const double at = table->contentOffset();
  tester.wheel(160, 200, -10);
  EXPECT_DOUBLE_EQ(table->contentOffset(), at - 10);
  tester.pump(Ms{1000});
  EXPECT_DOUBLE_EQ(table->contentOffset(), at - 10);
}

TEST_F(TableViewTest, ATouchThatStopsAGlideMakesNoRowEvent) {
  auto table = makeTable(100);
  tester.drag(160, 400, 160, 200, Ms{160});
  tester.pump(Ms{100});
  const double at = table->contentOffset();
  tester.tapAt(160, 240);
  EXPECT_TRUE(events.empty());
  tester.pump(Ms{500});
  EXPECT_DOUBLE_EQ(table->contentOffset(), at);
}

TEST_F(TableViewTest, CategoryRowsGetNoRowEvents) {
  engine::TableViewOptions o;
  auto table = makeTable(0, o);
  table->insertRow({24, {0.5, 0.5, 0.5, 1}, {0.4, 0.4, 0.4, 1}, true});
  table->insertRow({});
  tester.tapAt(160, 10);
  EXPECT_TRUE(events.empty());
  tester.tapAt(160, 24 + 28);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, 1u);
}

TEST_F(TableViewTest, TheFrameAndTheMaskLimitWhereRowsShowAndAreHit) {
  // A mask that shows only the left half.
  app.writeImage("images/half.png", 320, 200, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, 160, 200);
    cairo_fill(cr);
  });
  engine::TableViewOptions o;
  o.top = 100;
  o.height = 200;
  o.maskFile = "images/half.png";
  auto table = makeTable(20, o);
  tester.tapAt(80, 100 + 56 + 20);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second, 1u);
  tester.tapAt(240, 100 + 56 + 20);
  EXPECT_EQ(events.size(), 1u) << "the masked half is not hit";

  // Scrolled rows above the frame are neither shown nor hit.
  table->setContentOffset(-112);
  EXPECT_NE(table->rowGroup(0), nullptr);
  EXPECT_FALSE(tester.shows("row 0"));
  tester.tapAt(80, 100 - 20);
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
