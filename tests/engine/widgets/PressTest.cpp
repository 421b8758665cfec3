// The one press behaviour every control shares, as touch sequences on a 100 x 60 target.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets/Press.h"
#include "engine/widgets/ScrollView.h"
#include "support/TestEngine.h"

namespace {

using engine::TouchPhase;

// The target's centre, a point inside it away from the centre and a point outside it.
constexpr double kX = 100, kY = 100;
constexpr double kInX = 140, kOutX = 200;

struct Step {
  TouchPhase phase;
  double x, y;
  std::uint64_t finger;
  bool pressedAfter;  // the pressed look once the step is done
};

struct Case {
  std::string name;
  bool inScrollView;
  std::vector<Step> steps;
  int acts;
  bool scrolls;  // the scroll view moved its content
};

class PressTest : public ::testing::Test {
 protected:
  testsupport::TestEngine app;
};

TEST_F(PressTest, TouchSequencesShowThePressAndActOnlyOnAReleaseInside) {
  const std::vector<Case> cases = {
      {"down and up inside acts",
       false,
       {{TouchPhase::Began, kX, kY, 1, true}, {TouchPhase::Ended, kX, kY, 1, false}},
       1,
       false},
      {"a release off the centre but inside acts",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kInX, kY, 1, true},
        {TouchPhase::Ended, kInX, kY, 1, false}},
       1,
       false},
      {"leaving the target drops the look and a release outside does nothing",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kOutX, kY, 1, false},
        {TouchPhase::Ended, kOutX, kY, 1, false}},
       0,
       false},
      {"coming back before the release presses again and acts",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kOutX, kY, 1, false},
        {TouchPhase::Moved, kInX, kY, 1, true},
        {TouchPhase::Ended, kInX, kY, 1, false}},
       1,
       false},
      {"a release outside without a move does nothing",
       false,
       {{TouchPhase::Began, kX, kY, 1, true}, {TouchPhase::Ended, kOutX, kY, 1, false}},
       0,
       false},
      {"a cancelled touch never acts",
       false,
       {{TouchPhase::Began, kX, kY, 1, true}, {TouchPhase::Cancelled, kX, kY, 1, false}},
       0,
       false},
      {"a second finger neither presses again nor ends the press",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Began, kInX, kY, 2, true},
        {TouchPhase::Ended, kInX, kY, 2, true},
        {TouchPhase::Ended, kX, kY, 1, false}},
       1,
       false},
      {"a second finger lifting after the first does not act",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Began, kInX, kY, 2, true},
        {TouchPhase::Ended, kOutX, kY, 1, false},
        {TouchPhase::Ended, kInX, kY, 2, false}},
       0,
       false},
      {"outside a scroll view a long move inside the target keeps the press",
       false,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kX, kY + 25, 1, true},
        {TouchPhase::Ended, kX, kY + 25, 1, false}},
       1,
       false},
      {"in a scroll view a move within the drag threshold keeps the press",
       true,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kX, kY - 8, 1, true},
        {TouchPhase::Ended, kX, kY - 8, 1, false}},
       1,
       false},
      {"in a scroll view a drag cancels for good and scrolls",
       true,
       {{TouchPhase::Began, kX, kY, 1, true},
        {TouchPhase::Moved, kX, kY - 15, 1, false},
        {TouchPhase::Moved, kX, kY - 5, 1, false},
        {TouchPhase::Moved, kX, kY - 25, 1, false},
        {TouchPhase::Ended, kX, kY - 25, 1, false}},
       0,
       true},
  };
  app->input().setMultitouch(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& display = app->display();
    engine::ScrollViewPtr scroll;
    engine::Group* parent = nullptr;
    if (c.inScrollView) {
      engine::ScrollViewOptions o;
      o.height = 300;
      o.scrollHeight = 2000;
      scroll = engine::ScrollView::create(*app, nullptr, o);
      parent = scroll->content().get();
    }
    auto target = display.newRect(parent, 100, 60);
    target->setX(kX);
    target->setY(kY);
    bool shown = false;
    int looks = 0, begins = 0, acts = 0;
    engine::PressOptions options;
    options.look = [&](bool down) {
      shown = down;
      ++looks;
    };
    options.onBegin = [&] { ++begins; };
    options.onAct = [&] { ++acts; };
    engine::addPress(*app, *target, options);

    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      app->input().touch(s.phase, s.x, s.y, s.finger);
      EXPECT_EQ(shown, s.pressedAfter) << "after step " << i + 1;
    }
    EXPECT_EQ(acts, c.acts);
    EXPECT_EQ(begins, 1) << "only the first finger begins the press";
    EXPECT_GE(looks, 2) << "the look is drawn pressed and normal again";
    if (scroll) {
      EXPECT_EQ(scroll->contentOffset() != 0, c.scrolls);
    }
    target->removeSelf();
    if (scroll) scroll->removeSelf();
  }
}

TEST_F(PressTest, TheControlsAreaDecidesInsideAndTheTargetKeepsTheFocus) {
  // A small image in a larger invisible touch area, as an arrow with room for the finger.
  auto& display = app->display();
  auto group = display.newGroup();
  group->setX(kX);
  group->setY(kY);
  auto area = display.newRect(group.get(), 100, 60);
  area->setVisible(false);
  area->setHitTestable(true);
  display.newRect(group.get(), 10, 10);
  int acts = 0;
  engine::PressOptions options;
  options.area = area.get();
  options.onAct = [&] { ++acts; };
  engine::addPress(*app, *group, options);

  app->input().touch(TouchPhase::Began, kInX, kY);
  app->input().touch(TouchPhase::Ended, kInX, kY);
  EXPECT_EQ(acts, 1) << "a release in the area, away from the image, acts";
  app->input().touch(TouchPhase::Began, kX, kY);
  app->input().touch(TouchPhase::Ended, kOutX, kY);
  EXPECT_EQ(acts, 1);
}

TEST_F(PressTest, AnIgnoringControlTakesTouchesWithoutLookOrAction) {
  bool ignoring = true, shown = false;
  int acts = 0;
  auto target = app->display().newRect(nullptr, 100, 60);
  target->setX(kX);
  target->setY(kY);
  engine::PressOptions options;
  options.look = [&](bool down) { shown = down; };
  options.ignores = [&] { return ignoring; };
  options.onAct = [&] { ++acts; };
  engine::addPress(*app, *target, options);

  app->input().touch(TouchPhase::Began, kX, kY);
  EXPECT_FALSE(shown);
  app->input().touch(TouchPhase::Ended, kX, kY);
  EXPECT_EQ(acts, 0);
  ignoring = false;
  app->input().touch(TouchPhase::Began, kX, kY);
  EXPECT_TRUE(shown);
  app->input().touch(TouchPhase::Ended, kX, kY);
  EXPECT_EQ(acts, 1);

  // A press held while the control starts to ignore (a neighbour acted meanwhile) ends without
  // acting, its look and focus let go, so the control answers again once it stops ignoring.
  app->input().touch(TouchPhase::Began, kX, kY, 7);
  EXPECT_TRUE(shown);
  ignoring = true;
  app->input().touch(TouchPhase::Ended, kX, kY, 7);
  EXPECT_FALSE(shown) << "the held press lets go";
  EXPECT_EQ(acts, 1);
  ignoring = false;
  app->input().touch(TouchPhase::Began, kX, kY, 8);
  EXPECT_TRUE(shown) << "a new finger presses again";
  app->input().touch(TouchPhase::Ended, kX, kY, 8);
  EXPECT_EQ(acts, 2);
}

TEST_F(PressTest, TheActionMayRemoveTheTarget) {
  auto target = app->display().newRect(nullptr, 100, 60);
  target->setX(kX);
  target->setY(kY);
  std::weak_ptr<engine::Rect> weak = target;
  int acts = 0;
  engine::PressOptions options;
  options.onAct = [&] {
    ++acts;
    if (auto t = weak.lock()) t->removeSelf();
  };
  engine::addPress(*app, *target, options);
  target.reset();  // the stage holds it until the action removes it

  app->input().touch(TouchPhase::Began, kX, kY);
  app->input().touch(TouchPhase::Ended, kX, kY);
  EXPECT_EQ(acts, 1);
  EXPECT_TRUE(weak.expired());
  app->input().touch(TouchPhase::Began, kX, kY);
  app->input().touch(TouchPhase::Ended, kX, kY);
  EXPECT_EQ(acts, 1) << "nothing is left to press";
}

}  // namespace
