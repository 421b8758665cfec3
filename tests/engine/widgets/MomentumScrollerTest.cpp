// The tablet main area's momentum scroller at exact frame times: the finger's drag (half speed
// past the ends), the glide with its friction per frame and whole points, the spring back, the
// drag flag that rows read, and attaching and detaching content.

#include "engine/widgets/MomentumScroller.h"
#include "engine/widgets/ScrollIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/Tester.h"
#include "support/TestEngine.h"

namespace {

using brevio::MomentumScroller;
using engine::Ms;

constexpr Ms kFrame = engine::kFramePeriod;  // 16 ms
constexpr double kX = 300;                   // inside the main area

class MomentumScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_DOUBLE_EQ(app->display().contentHeight(), 320);
    auto& d = app->display();
    // The main area's background, beneath the panel, over the screen's full height.
    area = d.newRect(nullptr, 330, 360, {0.9, 0.9, 0.9, 1});
    area->setAnchor(0, 0);
    area->setX(150);
    area->setY(-20);
    panel = d.newGroup();
    panel->setX(150);
    scroller = MomentumScroller::create(*app, area);
  }

  // A content `h` points high whose one row covers it whole and counts the taps it acts on:
  // a row acts only while the scroller's drag flag is down.
  engine::GroupPtr makeContent(double h) {
    auto c = app->display().newGroup(panel.get());
    auto row = app->display().newRect(c.get(), 330, h, {1, 1, 1, 1});
    row->setAnchor(0, 0);
    row->addTapListener([this](const engine::TapEvent&) {
      if (!scroller->dragged()) ++rowActs;
      return true;
    });
    return c;
  }

  void frames(int n) { tester.pump(kFrame * n); }

  testsupport::TestEngine app{"tablet"};
  engine::Tester tester{*app};
  engine::RectPtr area;
  engine::GroupPtr panel;
  brevio::MomentumScrollerPtr scroller;
  int rowActs = 0;
};

TEST_F(MomentumScrollerTest, APullOf100PointsPastTheTopMovesTheContent50AndSpringsBackIn400Ms) {
  auto c = makeContent(1000);
  scroller->attach(c);
  tester.press(kX, 100);
  for (int k = 1; k <= 10; ++k) {
    frames(1);
    tester.move(kX, 100 + 10 * k);
  }
  EXPECT_DOUBLE_EQ(c->y(), 50);
  EXPECT_TRUE(scroller->dragged());
  // The finger rests for a frame: the tracker, which follows the content, measures no speed.
  frames(2);
  EXPECT_DOUBLE_EQ(scroller->velocity(), 0);
  tester.release(kX, 200);
  EXPECT_TRUE(scroller->gliding());

  // The glide's first frame finds no speed, stops, and starts the spring back from 50.
  frames(1);
  EXPECT_FALSE(scroller->gliding());
  EXPECT_TRUE(scroller->springing());
  EXPECT_DOUBLE_EQ(c->y(), 50);
  tester.pump(Ms{200});  // half the time, easing out: three quarters of the way
  EXPECT_DOUBLE_EQ(c->y(), 12.5);
  tester.pump(Ms{199});
  EXPECT_GT(c->y(), 0);
  EXPECT_NEAR(c->y(), 50.0 / (400 * 400), 1e-12);
  tester.pump(Ms{1});
  EXPECT_DOUBLE_EQ(c->y(), 0);
  EXPECT_FALSE(scroller->springing());
}

TEST_F(MomentumScrollerTest, AFlickStopsAtTheBottomBoundAndSpringsBackToIt) {
  auto c = makeContent(1000);
  scroller->attach(c);
  EXPECT_DOUBLE_EQ(scroller->bottomBound(true), 320 - 1000 - 30);  // -710
  c->setY(-600);
  tester.press(kX, 300);  // t = 0
  frames(1);              // t = 16: the tracker records -600
  tester.move(kX, 268);   // inside the bounds the content follows the finger whole
  EXPECT_DOUBLE_EQ(c->y(), -632);
  frames(1);  // t = 32: 32 points in 16 ms
  EXPECT_DOUBLE_EQ(scroller->velocity(), -2);
  tester.release(kX, 268);

  // Each frame: the speed loses a tenth, then the content moves by speed x 16 ms, rounded down.
  struct Frame {
    double velocity, position;
  };
  for (const Frame f : {Frame{-1.8, -661}, Frame{-1.62, -687}}) {
    frames(1);
    EXPECT_NEAR(scroller->velocity(), f.velocity, 1e-12);
    EXPECT_DOUBLE_EQ(c->y(), f.position);
    EXPECT_TRUE(scroller->gliding());
  }
  // -687 - 1.458 x 16 = -710.3, down to -711: past the bound, so the speed is dropped.
  frames(1);  // t = 80
  EXPECT_DOUBLE_EQ(c->y(), -711);
  EXPECT_DOUBLE_EQ(scroller->velocity(), 0);
  EXPECT_FALSE(scroller->gliding());
  EXPECT_TRUE(scroller->springing());
  tester.pump(Ms{399});
  EXPECT_LT(c->y(), -710);
  tester.pump(Ms{1});
  EXPECT_DOUBLE_EQ(c->y(), -710);
  EXPECT_FALSE(scroller->springing());
}

TEST_F(MomentumScrollerTest, TheContentFollowsTheFingerAndTheWheelOneToOneInAScaledPanel) {
  // The iPad3 fits its tablet frame with a root scaled by 0.889 in height; on the screen the
  // content moves as far as the finger and as far as the wheel says, whatever the scale.
  for (const double scale : {1.0, 0.8, 0.5}) {
    SCOPED_TRACE(scale);
    panel->setYScale(scale);
    auto c = makeContent(4000);
    scroller->attach(c);
    c->setY(-1000);
    const double top = c->contentBounds().yMin;
    tester.press(kX, 100);
    for (int k = 1; k <= 10; ++k) {
      frames(1);
      tester.move(kX, 100 + 10 * k);
    }
    EXPECT_NEAR(c->contentBounds().yMin - top, 100, 1e-9) << "finger travel of 100";
    frames(2);
    tester.release(kX, 200);
    frames(1);
    scroller->stop();
    const double before = c->contentBounds().yMin;
    ASSERT_TRUE(tester.wheel(kX, 150, -100));
    EXPECT_NEAR(c->contentBounds().yMin - before, -100, scale) << "wheel of -100";
    c->removeSelf();
  }
}

TEST_F(MomentumScrollerTest, ADragOfAnyLengthMovesOnceAFrameAndItsFlickGlides) {
  // The script's drag, as a finger: a move in every frame after the press, the last one in the
  // frame of the release, whatever the length; so the release has the finger's speed.
  for (const long long length : {60LL, 64LL, 50LL, 17LL, 100LL}) {
    SCOPED_TRACE(length);
    std::string events;
    const auto frame = app->runtime().addFrameListener([&](Ms) { events += 'F'; });
    const auto touch = area->addTouchListener([&](const engine::TouchEvent& e) {
      events += e.phase == engine::TouchPhase::Moved   ? 'M'
                : e.phase == engine::TouchPhase::Ended ? 'E'
                                                       : 'B';
      return false;  // on to the scroller, which listens after this
    });
    auto c = makeContent(4000);
    scroller->attach(c);
    c->setY(-2000);
    tester.drag(kX, 300, kX, 100, Ms{length});
    app->runtime().removeFrameListener(frame);
    area->removeListener(touch);
    const std::size_t steps = static_cast<std::size_t>((length + 15) / 16);
    std::string expected = "B";
    for (std::size_t i = 0; i < steps; ++i) expected += "FM";
    EXPECT_EQ(events, expected + "E");
    EXPECT_TRUE(scroller->gliding());
    EXPECT_LT(scroller->velocity(), -1) << "the flick glides on upward";
    scroller->stop();
    c->removeSelf();
  }
}

TEST_F(MomentumScrollerTest, TheScrollIndicatorFlashesForTallContentAndShowsWhileItMoves) {
  auto layer = app->display().newGroup();
  scroller->showIndicatorIn(*layer);
  const engine::DisplayObject* bar = nullptr;
  for (const auto& frame : layer->children())
    for (const auto& c : static_cast<engine::Group&>(*frame).children())
      if (c->name == "scrollIndicator") bar = c.get();
  ASSERT_NE(bar, nullptr);

  scroller->attach(makeContent(200));
  EXPECT_FALSE(bar->isVisible()) << "content the area shows whole has no bar";
  auto c = makeContent(1000);
  scroller->attach(c);
  EXPECT_TRUE(bar->isVisible()) << "flashed when tall content comes";
  EXPECT_NEAR(bar->contentBounds().xMax, 150 + 330 - 2, 1e-9) << "at the area's right edge";
  tester.pump(engine::ScrollIndicator::kFlash);
  EXPECT_FALSE(bar->isVisible()) << "briefly";

  c->setY(-300);
  tester.press(kX, 300);
  tester.move(kX, 290);
  EXPECT_FALSE(bar->isVisible()) << "a touch that has not dragged shows nothing";
  for (int k = 1; k <= 4; ++k) {
    frames(1);
    tester.move(kX, 290 - 10 * k);
  }
  EXPECT_TRUE(bar->isVisible()) << "the content is dragged";
  frames(3);  // at rest before lifting: no glide
  tester.release(kX, 250);
  frames(1);
  EXPECT_TRUE(bar->isVisible()) << "a moment after it stops";
  tester.pump(engine::ScrollIndicator::kLinger);
  EXPECT_FALSE(bar->isVisible());
  ASSERT_TRUE(tester.wheel(kX, 150, -40));
  EXPECT_TRUE(bar->isVisible()) << "a wheel turn shows it";
  layer->removeSelf();
}

TEST_F(MomentumScrollerTest, ASlowGlideUpKeepsMovingAPointAFrameWhileOneDownDoesNotMove) {
  // A release at 1 point per frame (0.0625 points per ms): the speed stays at 0.01 or more for
  // 18 frames, each moving 0.9 points or less before rounding down.
  struct Case {
    double finger;  // points moved in the last frame
    double moved;   // where the glide has taken the content after those 18 frames
  };
  for (const Case k : {Case{-1, -18}, Case{1, 0}}) {
    SCOPED_TRACE(k.finger);
    auto c = makeContent(1000);
    scroller->attach(c);
    c->setY(-300);
    tester.press(kX, 150);
    frames(1);
    tester.move(kX, 150 + k.finger);
    frames(1);
    tester.release(kX, 150 + k.finger);
    const double released = c->y();
    frames(18);
    EXPECT_DOUBLE_EQ(c->y(), released + k.moved);
    EXPECT_TRUE(scroller->gliding());
    frames(1);  // below 0.01: the glide stops where it is
    EXPECT_FALSE(scroller->gliding());
    EXPECT_FALSE(scroller->springing());
    EXPECT_DOUBLE_EQ(c->y(), released + k.moved);
    c->removeSelf();
  }
}

TEST_F(MomentumScrollerTest, TheDragFlagRisesAt20PointsEitherWayAndRowsActOnlyBelowIt) {
  auto c = makeContent(1000);
  scroller->attach(c);
  struct Case {
    double travel;
    bool drag;
  };
  for (const Case k : {Case{19, false}, Case{20, true}, Case{-19, false}, Case{-20, true}}) {
    SCOPED_TRACE(k.travel);
    c->setY(-300);
    const int before = rowActs;
    tester.press(kX, 150);
    frames(1);
    tester.move(kX, 150 + k.travel);
    EXPECT_EQ(scroller->dragged(), k.drag);
    frames(1);
    tester.move(kX, 150);  // and back where it began
    tester.release(kX, 150);
    EXPECT_EQ(scroller->dragged(), k.drag) << "the flag stays up after the release";
    EXPECT_EQ(rowActs, before + (k.drag ? 0 : 1)) << "the row under the finger";
    tester.pump(Ms{1000});
    EXPECT_FALSE(scroller->dragged());
  }
}

TEST_F(MomentumScrollerTest, ANewTouchWithin200MsOfADragStartsWithTheFlagUpUntilTheResetFires) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-300);
  tester.press(kX, 150);
  frames(1);
  tester.move(kX, 190);
  frames(1);
  tester.release(kX, 190);  // t = 32
  ASSERT_TRUE(scroller->dragged());

  tester.pump(Ms{100});
  tester.tapAt(kX, 150);
  EXPECT_EQ(rowActs, 0) << "a tap 100 ms after a drag is still part of it";
  tester.press(kX, 150);
  EXPECT_TRUE(scroller->dragged());
  tester.pump(Ms{99});
  EXPECT_TRUE(scroller->dragged());
  tester.pump(Ms{1});  // 200 ms after the drag ended, with the finger still down
  EXPECT_FALSE(scroller->dragged());
  tester.release(kX, 150);
  EXPECT_EQ(rowActs, 1);
}

TEST_F(MomentumScrollerTest, ALaterDragMovesTheFlagsResetOn) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-300);
  tester.drag(kX, 150, kX, 190, Ms{32});  // ends at t = 32
  tester.pump(Ms{100});
  tester.drag(kX, 190, kX, 150, Ms{32});  // ends at t = 164
  tester.pump(Ms{199});
  EXPECT_TRUE(scroller->dragged()) << "the first drag's reset does not cut the second short";
  tester.pump(Ms{1});
  EXPECT_FALSE(scroller->dragged());
}

TEST_F(MomentumScrollerTest, ContentReplacedUnderADraggingFingerLetsTheFlagDown) {
  auto list = makeContent(1000);
  scroller->attach(list);
  list->setY(-300);
  tester.press(kX, 150);
  frames(1);
  tester.move(kX, 190);
  ASSERT_TRUE(scroller->dragged());
  // A rebuild attaches new content while the finger is still down.
  auto rebuilt = makeContent(1000);
  scroller->attach(rebuilt);
  tester.move(kX, 250);
  EXPECT_DOUBLE_EQ(rebuilt->y(), 0) << "the finger lifts before it drags the new content";
  tester.pump(Ms{199});
  EXPECT_TRUE(scroller->dragged());
  tester.pump(Ms{1});
  EXPECT_FALSE(scroller->dragged());
  tester.release(kX, 250);
  tester.tapAt(kX, 150);
  EXPECT_EQ(rowActs, 1);
}

TEST_F(MomentumScrollerTest, AFrameAtTheSameTimeMeasuresNoSpeed) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-300);
  tester.press(kX, 150);
  frames(1);
  tester.move(kX, 118);
  frames(1);
  ASSERT_DOUBLE_EQ(scroller->velocity(), -2);
  tester.move(kX, 110);
  tester.pump(Ms{0});  // a frame at the time of the one before
  EXPECT_DOUBLE_EQ(scroller->velocity(), -2);
  frames(1);
  EXPECT_DOUBLE_EQ(scroller->velocity(), -0.5);
}

TEST_F(MomentumScrollerTest, ShortContentMovesAtHalfSpeedAndRestsAt0Or1) {
  // 200 points in a 320-point area: the bottom bound is 0 while dragging and 1 once released.
  struct Case {
    double travel, dragged, rest;
  };
  for (const Case k : {Case{40, 20, 0}, Case{-40, -20, 1}}) {
    SCOPED_TRACE(k.travel);
    auto c = makeContent(200);
    scroller->attach(c);
    EXPECT_DOUBLE_EQ(scroller->bottomBound(false), 0);
    EXPECT_DOUBLE_EQ(scroller->bottomBound(true), 1);
    tester.press(kX, 150);
    for (int step = 1; step <= 4; ++step) {
      frames(1);
      tester.move(kX, 150 + k.travel * step / 4);
    }
    EXPECT_DOUBLE_EQ(c->y(), k.dragged);
    frames(2);
    tester.release(kX, 150 + k.travel);
    frames(1);
    EXPECT_TRUE(scroller->springing());
    tester.pump(MomentumScroller::kSpringTime);
    EXPECT_DOUBLE_EQ(c->y(), k.rest);
    c->removeSelf();
  }
}

TEST_F(MomentumScrollerTest, ATouchCatchesTheContentDuringItsSpringBack) {
  auto c = makeContent(1000);
  scroller->attach(c);
  tester.press(kX, 100);
  frames(1);
  tester.move(kX, 200);  // 50 past the top
  frames(2);
  tester.release(kX, 200);
  frames(1);
  tester.pump(Ms{200});
  ASSERT_DOUBLE_EQ(c->y(), 12.5);
  tester.press(kX, 200);
  EXPECT_FALSE(scroller->springing());
  tester.pump(Ms{500});
  EXPECT_DOUBLE_EQ(c->y(), 12.5) << "held where the finger caught it";
  tester.release(kX, 200);
  tester.pump(Ms{1000});
  EXPECT_DOUBLE_EQ(c->y(), 0);
}

TEST_F(MomentumScrollerTest, ATapOnContentAtRestAtTheTopRunsAStillSpringBack) {
  auto c = makeContent(1000);
  scroller->attach(c);
  tester.tapAt(kX, 150);
  EXPECT_EQ(rowActs, 1);
  frames(1);
  EXPECT_TRUE(scroller->springing());
  for (int i = 0; i < 25; ++i) {
    frames(1);
    EXPECT_DOUBLE_EQ(c->y(), 0);
  }
  EXPECT_FALSE(scroller->springing());
}

TEST_F(MomentumScrollerTest, TheWheelMovesTheContentWithinItsEndsInWholePoints) {
  auto c = makeContent(1000);  // the end is at -710
  scroller->attach(c);
  struct Case {
    double dy, want;
  };
  for (const Case k :
       {Case{-100, -100}, Case{-40.4, -140}, Case{-1000, -710}, Case{40, -670}, Case{1000, 0}}) {
    EXPECT_TRUE(tester.wheel(kX, 150, k.dy)) << "through the row to the touch area";
    EXPECT_DOUBLE_EQ(c->y(), k.want) << "wheel " << k.dy;
  }
  EXPECT_FALSE(scroller->dragged());

  // A turn during the spring-back stops it, within the ends.
  tester.drag(kX, 100, kX, 200, Ms{64});
  frames(3);
  ASSERT_TRUE(scroller->springing());
  tester.wheel(kX, 150, -200);
  EXPECT_FALSE(scroller->springing());
  const double at = c->y();
  EXPECT_LE(at, 0);
  tester.pump(Ms{1000});
  EXPECT_DOUBLE_EQ(c->y(), at);

  // A finger on the content holds it.
  tester.press(kX, 150);
  tester.wheel(kX, 150, -100);
  EXPECT_DOUBLE_EQ(c->y(), at);
  tester.release(kX, 150);

  // Content shorter than the area does not move; detached, the area takes no wheel.
  auto shortContent = makeContent(200);
  scroller->attach(shortContent);
  tester.wheel(kX, 150, -100);
  EXPECT_DOUBLE_EQ(shortContent->y(), 0);
  scroller->detach();
  EXPECT_FALSE(tester.wheel(kX, 150, -100));
}

TEST_F(MomentumScrollerTest, AttachingTwiceLeavesOneListenerAndDetachRemovesIt) {
  auto c = makeContent(1000);
  scroller->attach(c);
  scroller->attach(c);
  EXPECT_TRUE(area->hasTouchListeners());
  scroller->detach();
  EXPECT_FALSE(area->hasTouchListeners()) << "the second attach replaced the first listener";
  EXPECT_EQ(scroller->content(), nullptr);

  // Detached, a drag moves nothing.
  tester.drag(kX, 150, kX, 50, Ms{64});
  EXPECT_DOUBLE_EQ(c->y(), 0);
  EXPECT_FALSE(scroller->dragged());
}

TEST_F(MomentumScrollerTest, DetachStopsTheGlideButLetsASpringBackEnd) {
  auto list = makeContent(1000);
  scroller->attach(list);
  list->setY(-300);
  tester.drag(kX, 250, kX, 150, Ms{64});
  frames(1);
  ASSERT_TRUE(scroller->gliding());
  const double at = list->y();
  scroller->detach();
  EXPECT_FALSE(scroller->gliding());
  frames(30);
  EXPECT_DOUBLE_EQ(list->y(), at);

  // A content pulled past the top is springing back when another takes its place.
  scroller->attach(list);
  list->setY(0);
  tester.drag(kX, 100, kX, 200, Ms{64});
  frames(3);
  ASSERT_TRUE(scroller->springing());
  auto detail = makeContent(600);
  scroller->detach();
  scroller->attach(detail);
  EXPECT_EQ(scroller->content(), detail);
  tester.pump(MomentumScroller::kSpringTime);
  EXPECT_DOUBLE_EQ(list->y(), 0) << "the old content reached the top";
  EXPECT_DOUBLE_EQ(detail->y(), 0);

  // The new content scrolls; its first step up from the top counts half, as past an end.
  tester.drag(kX, 250, kX, 150, Ms{64});
  EXPECT_DOUBLE_EQ(detail->y(), -12.5 - 75);
  EXPECT_DOUBLE_EQ(list->y(), 0);
}

TEST_F(MomentumScrollerTest, StopCancelsASpringBackSoARefilledPanelIsNotDraggedOff) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-700);
  tester.drag(kX, 250, kX, 150, Ms{64});  // past the bottom bound of -710
  frames(3);
  ASSERT_TRUE(scroller->springing());

  // The same group is refilled with a shorter content shown from the top.
  scroller->stop();
  EXPECT_FALSE(scroller->springing());
  while (c->numChildren() > 0) c->child(0)->removeSelf();
  app->display().newRect(c.get(), 330, 400, {1, 1, 1, 1})->setAnchorY(0);
  c->setY(0);
  scroller->detach();
  scroller->attach(c);
  frames(1);
  tester.pump(MomentumScroller::kSpringTime);
  EXPECT_DOUBLE_EQ(c->y(), 0) << "the old spring-back would have taken it to -710";
}

TEST_F(MomentumScrollerTest, TheNewestFingerDrivesTheContent) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-300);
  auto& input = app->input();
  input.setMultitouch(true);  // as the tablet scene has it
  input.touch(engine::TouchPhase::Began, kX, 150, 1);
  input.touch(engine::TouchPhase::Began, kX, 200, 2);
  input.touch(engine::TouchPhase::Moved, kX, 100, 1);
  EXPECT_DOUBLE_EQ(c->y(), -300) << "the first finger no longer drives it";
  input.touch(engine::TouchPhase::Moved, kX, 230, 2);
  EXPECT_DOUBLE_EQ(c->y(), -270);
  input.touch(engine::TouchPhase::Ended, kX, 100, 1);
  EXPECT_TRUE(scroller->fingerDown());
  input.touch(engine::TouchPhase::Ended, kX, 230, 2);
  EXPECT_FALSE(scroller->fingerDown());
}

TEST_F(MomentumScrollerTest, ContentRemovedOrAScrollerDroppedMidMotionLeavesNothingBehind) {
  auto c = makeContent(1000);
  scroller->attach(c);
  c->setY(-300);
  tester.drag(kX, 250, kX, 150, Ms{64});
  frames(1);
  ASSERT_TRUE(scroller->gliding());
  c->removeSelf();
  frames(1);
  EXPECT_FALSE(scroller->gliding());
  const double left = c->y();
  frames(10);
  tester.drag(kX, 250, kX, 150, Ms{64});  // a touch on a removed content does nothing
  EXPECT_DOUBLE_EQ(c->y(), left);

  // A scroller dropped with a flag reset pending and a spring running.
  auto d = makeContent(1000);
  scroller->attach(d);
  tester.drag(kX, 100, kX, 200, Ms{64});
  frames(2);
  ASSERT_TRUE(scroller->springing());
  scroller.reset();
  EXPECT_FALSE(area->hasTouchListeners());
  tester.pump(Ms{1000});
  EXPECT_DOUBLE_EQ(d->y(), 0) << "the content's own spring-back still ends";
}

}  // namespace
