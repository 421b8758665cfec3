// Buttons, the tab bar and the scroll view as a finger meets them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Tester.h"
#include "engine/widgets/ScrollIndicator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TabBar.h"
#include "support/TestEngine.h"

namespace {

using engine::Ms;
using testsupport::passed;

class ControlsTest : public ::testing::Test {
 protected:
  testsupport::TestEngine app;
  engine::Tester tester{*app};
};

TEST_F(ControlsTest, AButtonShowsItsPressedImageFromTouchBeganToEndedAndActsOnRelease) {
  int pressed = 0, released = 0;
  engine::ButtonOptions o;
  o.defaultFile = "images/backBtn.png";
  o.overFile = "images/backBtn-hit.png";
  o.width = 36;
  o.height = 29;
  o.onPress = [&] { ++pressed; };
  o.onRelease = [&] { ++released; };
  auto button = engine::Button::create(*app, nullptr, o);
  button->setX(40);
  button->setY(40);
  auto shown = [&](const std::string& file) { return !tester.finder().images(file).empty(); };

  EXPECT_TRUE(shown("images/backBtn.png"));
  tester.press(40, 40);
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(shown("images/backBtn-hit.png"));
  EXPECT_FALSE(shown("images/backBtn.png"));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 0) << "the action waits for the release";
  tester.pump(Ms{500});
  EXPECT_TRUE(shown("images/backBtn-hit.png"));
  tester.release(40, 40);
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(shown("images/backBtn.png"));
  EXPECT_EQ(released, 1);
}

TEST_F(ControlsTest, AButtonLeftBeforeTheReleaseDoesNotAct) {
  int released = 0;
  engine::ButtonOptions o;
  o.defaultFile = "images/a.png";
  o.overFile = "images/a-hit.png";
  o.width = 40;
  o.height = 40;
  o.label = "Go";
  o.onRelease = [&] { ++released; };
  auto button = engine::Button::create(*app, nullptr, o);
  button->setX(100);
  button->setY(100);
  tester.press(100, 100);
  tester.move(200, 100);
  EXPECT_FALSE(button->isPressed()) << "the finger has left it";
  tester.move(105, 100);
  EXPECT_TRUE(button->isPressed());
  tester.move(200, 100);
  tester.release(200, 100);
  EXPECT_EQ(released, 0);
  EXPECT_TRUE(passed(tester.tap("Go")));
  EXPECT_EQ(released, 1);
}

TEST_F(ControlsTest, TheTabBarSelectsThePressedTabAndTellsItsId) {
  std::vector<std::string> presses;
  engine::TabBarOptions o;
  o.selected = "brevio";
  o.onPress = [&](const std::string& id) { presses.push_back(id); };
  o.buttons = {{"brevio", "Brevio", "images/t1.png", "images/t1-on.png"},
               {"post", "Post", "images/t2.png", "images/t2-on.png"},
               {"about", "About", "images/t3.png", "images/t3-on.png", 60, 30}};
  auto bar = engine::TabBar::create(*app, nullptr, o);
  EXPECT_EQ(bar->selected(), "brevio");
  EXPECT_EQ(tester.finder().images("images/t1-on.png").size(), 1u);
  EXPECT_TRUE(tester.finder().images("images/t2-on.png").empty());

  EXPECT_TRUE(passed(tester.tap("About")));
  EXPECT_EQ(presses, (std::vector<std::string>{"about"}));
  EXPECT_EQ(bar->selected(), "about");
  EXPECT_TRUE(tester.finder().images("images/t1-on.png").empty());
  EXPECT_EQ(tester.finder().images("images/t3-on.png").size(), 1u);

  // The selected tab still answers, and anywhere in its slot does.
  tester.tapAt(320 - 5, 480 - 45);
  EXPECT_EQ(presses, (std::vector<std::string>{"about", "about"}));
  tester.tapAt(160, 470);
  EXPECT_EQ(presses.back(), "post");

  // Selecting from code calls nobody.
  bar->setSelected("brevio");
  EXPECT_EQ(presses.size(), 3u);
  EXPECT_EQ(bar->selected(), "brevio");
  bar->setSelected("nothing");
  EXPECT_EQ(bar->selected(), "");
}

class ScrollViewTest : public ControlsTest {
 protected:
  engine::ScrollViewPtr makeView(engine::ScrollViewOptions o) {
    o.top = 72;
    o.height = 358;
    auto view = engine::ScrollView::create(*app, nullptr, o);
    for (int i = 0; i < 10; ++i) {
      auto t = app->display().newText(view->content().get(), "line " + std::to_string(i), {});
      t->setAnchor(0, 0);
      t->setX(14);
      t->setY(51.0 * i);
    }
    return view;
  }
  // Drags up by `dy` and rests before lifting, so nothing glides.
  void dragAndRest(double dy) {
    tester.press(160, 400);
    tester.pump(Ms{16});
    tester.move(160, 400 - dy / 2);
    tester.pump(Ms{16});
    tester.move(160, 400 - dy);
    tester.pump(Ms{200});
    tester.release(160, 400 - dy);
  }
};

TEST_F(ScrollViewTest, DragsScrollWithinTheContentHeightAndSpringBack) {
  engine::ScrollViewOptions o;
  o.scrollHeight = 510;
  auto view = makeView(o);
  EXPECT_DOUBLE_EQ(view->scrollHeight(), 510);
  dragAndRest(100);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -100);
  tester.pump(Ms{1000});
  EXPECT_DOUBLE_EQ(view->contentOffset(), -100);

  // Past the end (510 - 358 = 152) it follows half the way, then springs back in 300 ms.
  dragAndRest(100);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -152 - 24);
  tester.pump(Ms{300});
  EXPECT_DOUBLE_EQ(view->contentOffset(), -152);

  view->setContentOffset(-40);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -40);
  EXPECT_TRUE(tester.shows("line 1"));
  EXPECT_FALSE(tester.shows("line 0")) << "scrolled above the frame";
}

TEST_F(ScrollViewTest, AHiddenBackgroundStillCatchesTheFingerAndTheBarShowsWhileMovingAndAfter) {
  engine::ScrollViewOptions o;
  o.hideBackground = true;
  auto view = makeView(o);
  EXPECT_NEAR(view->scrollHeight(), 51 * 9 + app->display().newText(nullptr, "x", {})->height(),
              1e-9)
      << "without a height it scrolls through its content";
  ASSERT_NE(view->scrollBar(), nullptr);
  EXPECT_FALSE(view->scrollBar()->isVisible());
  tester.press(250, 200);  // right of the texts: only the background is there
  tester.pump(Ms{16});
  tester.move(250, 150);
  EXPECT_TRUE(view->scrollBar()->isVisible());
  EXPECT_DOUBLE_EQ(view->contentOffset(), -50);
  tester.pump(Ms{200});
  tester.release(250, 150);
  EXPECT_TRUE(view->scrollBar()->isVisible()) << "the bar stays a moment after the content stops";
  tester.pump(engine::ScrollIndicator::kLinger);
  EXPECT_FALSE(view->scrollBar()->isVisible());

  engine::ScrollViewOptions quiet;
  quiet.hideScrollBar = true;
  EXPECT_EQ(makeView(quiet)->scrollBar(), nullptr);
}

TEST_F(ScrollViewTest, APageTallerThanItsViewFlashesItsBarOnceWhenItFirstAppears) {
  struct Case {
    double scrollHeight;
    bool flashes;
  };
  for (const Case c : {Case{510, true}, Case{358, false}, Case{0, true}}) {
    SCOPED_TRACE(c.scrollHeight);
    engine::ScrollViewOptions o;
    o.scrollHeight = c.scrollHeight;  // 0: the ten lines, 510 points
    auto view = makeView(o);
    tester.pump(Ms{16});
    EXPECT_EQ(view->scrollBar()->isVisible(), c.flashes) << "the first frame";
    if (c.flashes) {
      const auto bar = view->scrollBar()->contentBounds();
      EXPECT_NEAR(bar.xMax, 318, 1e-9) << "at the right edge";
      EXPECT_NEAR(bar.yMin, 72, 1e-9) << "at the top, as the page is";
      EXPECT_GT(bar.height(), 20);
      EXPECT_LT(bar.height(), 358);
    }
    tester.pump(engine::ScrollIndicator::kFlash);
    EXPECT_FALSE(view->scrollBar()->isVisible()) << "briefly";
    view->setScrollHeight(c.scrollHeight + 100);
    tester.pump(Ms{16});
    EXPECT_EQ(view->scrollBar()->isVisible(), !c.flashes) << "once: only when first taller";
    view->removeSelf();
  }
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewWithinItsEndsUnlessAFingerHoldsIt) {
  engine::ScrollViewOptions o;
  o.scrollHeight = 510;  // the end is at 358 - 510 = -152
  auto view = makeView(o);
  struct Case {
    double dy, want;
  };
  for (const Case c : {Case{-100, -100}, Case{-100, -152}, Case{40, -112}, Case{500, 0}}) {
    EXPECT_TRUE(tester.wheel(250, 200, c.dy));
    EXPECT_DOUBLE_EQ(view->contentOffset(), c.want) << "wheel " << c.dy;
  }
  EXPECT_TRUE(view->scrollBar()->isVisible()) << "a turn shows the bar a moment";
  tester.pump(engine::ScrollIndicator::kLinger);
  EXPECT_FALSE(view->scrollBar()->isVisible());
  EXPECT_FALSE(tester.wheel(250, 40, -40)) << "above the view";

  tester.press(250, 200);
  tester.wheel(250, 200, -100);
  EXPECT_DOUBLE_EQ(view->contentOffset(), 0) << "the finger holds the content";
  tester.release(250, 200);
  tester.wheel(250, 200, -100);
  EXPECT_DOUBLE_EQ(view->contentOffset(), -100);
}

TEST_F(ScrollViewTest, ARowButtonGivesUpADragToTheView) {
  engine::ScrollViewOptions o;
  o.scrollHeight = 1000;
  auto view = makeView(o);
  int released = 0;
  engine::ButtonOptions b;
  b.defaultFile = "images/row.png";
  b.overFile = "images/row-hit.png";
  b.width = 320;
  b.height = 50;
  b.onRelease = [&] { ++released; };
  auto row = engine::Button::create(*app, view->content().get(), b);
  row->setX(160);
  row->setY(200);  // in content; on screen its middle is at 272, from 247 to 297
  auto shown = [&](const std::string& file) { return !tester.finder().images(file).empty(); };

  struct Case {
    const char* what;
    double dy;  // how far the finger moves up before it lifts, staying on the row
    bool acts;
    double offset;  // the view's offset afterwards
  } cases[] = {
      {"a tap", 0, true, 0},
      {"a wobble within the threshold", 8, true, 0},
      {"a short drag that stays on the row", 20, false, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view->setContentOffset(0);
    released = 0;
    tester.press(160, 290);
    EXPECT_TRUE(shown("images/row-hit.png"));
    tester.pump(Ms{16});
    tester.move(160, 290 - c.dy);
    EXPECT_EQ(shown("images/row-hit.png"), c.acts) << "past the threshold the press is cancelled";
    EXPECT_DOUBLE_EQ(view->contentOffset(), c.offset) << "and the view follows the finger";
    tester.pump(Ms{200});
    tester.release(160, 290 - c.dy);
    EXPECT_EQ(released, c.acts ? 1 : 0);
    EXPECT_TRUE(shown("images/row.png"));
    EXPECT_FALSE(row->isPressed());
    EXPECT_DOUBLE_EQ(view->contentOffset(), c.offset);
  }

  // A drag that has been given up stays with the view even when it comes back over the row.
  view->setContentOffset(0);
  released = 0;
  tester.press(160, 290);
  tester.pump(Ms{16});
  tester.move(160, 260);
  tester.pump(Ms{16});
  tester.move(160, 290);
  EXPECT_FALSE(shown("images/row-hit.png"));
  tester.pump(Ms{200});
  tester.release(160, 290);
  EXPECT_EQ(released, 0);
  EXPECT_DOUBLE_EQ(view->contentOffset(), 0);
}

TEST_F(ControlsTest, AButtonOutsideAScrollViewKeepsADragThatStaysOnIt) {
  int released = 0;
  engine::ButtonOptions o;
  o.defaultFile = "images/a.png";
  o.overFile = "images/a-hit.png";
  o.width = 100;
  o.height = 100;
  o.onRelease = [&] { ++released; };
  auto button = engine::Button::create(*app, nullptr, o);
  button->setX(100);
  button->setY(100);
  tester.press(100, 130);
  tester.move(100, 80);
  EXPECT_TRUE(button->isPressed());
  tester.release(100, 80);
  EXPECT_EQ(released, 1);
}

}  // namespace
