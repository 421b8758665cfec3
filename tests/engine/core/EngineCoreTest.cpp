// The engine behaviours every screen leans on: tweens and easings at exact times, timer order,
// removal, hit testing, touch focus, the content metrics and image variants.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Tester.h"
#include "support/TestEngine.h"

namespace {

using engine::Easing;
using engine::Ms;
using engine::TouchPhase;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad,
                   Easing::InExpo, Easing::OutExpo, Easing::InOutExpo}) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_DOUBLE_EQ(engine::ease(e, 0), 0);
    EXPECT_DOUBLE_EQ(engine::ease(e, 1), 1);
  }
}

TEST(Easing, MidwayValues) {
  struct Case {
    Easing e;
    double p, want;
  };
  for (const Case c :
       {Case{Easing::Linear, 0.25, 0.25}, Case{Easing::InQuad, 0.5, 0.25},
        Case{Easing::OutQuad, 0.5, 0.75}, Case{Easing::InOutQuad, 0.25, 0.125},
        Case{Easing::InOutQuad, 0.75, 0.875}, Case{Easing::InExpo, 0.5, 1.0 / 32},
        Case{Easing::OutExpo, 0.5, 1 - 1.0 / 32}, Case{Easing::InOutExpo, 0.5, 0.5}}) {
    EXPECT_NEAR(engine::ease(c.e, c.p), c.want, 1e-12) << static_cast<int>(c.e) << " at " << c.p;
  }
}

// A tween of x (and alpha, when given) over `time`.
engine::TweenParams slide(Ms time, double x, Easing easing = Easing::Linear,
                          std::optional<double> alpha = std::nullopt,
                          std::function<void()> done = {}, Ms delay = Ms{0}) {
  engine::TweenParams p;
  p.time = time;
  p.delay = delay;
  p.easing = easing;
  p.x = x;
  p.alpha = alpha;
  p.onComplete = std::move(done);
  return p;
}

class EngineCoreTest : public ::testing::Test {
 protected:
  engine::RectPtr box(double x, double y, double w = 40, double h = 40) {
    auto r = app->display().newRect(nullptr, w, h);
    r->setX(x);
    r->setY(y);
    return r;
  }
  testsupport::TestEngine app;
  engine::Tester tester{*app};
};

TEST_F(EngineCoreTest, ATweenIsWhereItsEasingSaysAtEachFrameAndEndsExactlyOnTime) {
  auto r = box(0, 0);
  int ended = 0;
  engine::Ms endedAt{-1};
  app->tweens().to(r, slide(Ms{250}, 320, Easing::OutQuad, 0.5, [&] {
                     ++ended;
                     endedAt = app->runtime().now();
                   }));
  tester.pump(Ms{125});
  EXPECT_DOUBLE_EQ(r->x(), 320 * 0.75);
  EXPECT_DOUBLE_EQ(r->alpha(), 1 - 0.5 * 0.75);
  tester.pump(Ms{124});
  EXPECT_EQ(ended, 0);
  tester.pump(Ms{1});
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedAt, Ms{250});
  EXPECT_DOUBLE_EQ(r->x(), 320);
  EXPECT_DOUBLE_EQ(r->alpha(), 0.5);
  tester.pump(Ms{500});
  EXPECT_EQ(ended, 1);
}

// A window showing 1.25 pixels per point across and 2 down: places tweened together step by the
// same whole pixels each frame, however far from a pixel they start, near where the easing says,
// and end on their targets exactly.
TEST_F(EngineCoreTest, OnAPixelGridTweenedPlacesStepByWholePixelsAndEndOnTheirTargets) {
  app->tweens().setPixelGrid(1.25, 2);
  auto a = box(0.3, 10.1), b = box(100.7, 33.35);
  for (const auto& r : {a, b}) {
    engine::TweenParams p = slide(Ms{250}, r->x() + 317.9, Easing::OutQuad);
    p.y = r->y() - 45.3;
    app->tweens().to(r, p);
  }
  int frames = 0;
  for (Ms t{16}; t < Ms{250}; t += Ms{16}) {
    SCOPED_TRACE(t.count());
    tester.pump(Ms{16});
    ++frames;
    const double k = engine::ease(Easing::OutQuad, t.count() / 250.0);
    const double across = (a->x() - 0.3) * 1.25, down = (a->y() - 10.1) * 2;
    EXPECT_NEAR(across, std::round(across), 1e-9);
    EXPECT_NEAR(down, std::round(down), 1e-9);
    EXPECT_NEAR(b->x() - 100.7, a->x() - 0.3, 1e-9) << "the two step alike";
    EXPECT_NEAR(b->y() - 33.35, a->y() - 10.1, 1e-9);
    EXPECT_LE(std::abs(a->x() - (0.3 + 317.9 * k)), 0.5 / 1.25 + 1e-9);
    EXPECT_LE(std::abs(a->y() - (10.1 - 45.3 * k)), 0.5 / 2 + 1e-9);
  }
  EXPECT_GT(frames, 10);
  tester.pump(Ms{50});
  EXPECT_DOUBLE_EQ(a->x(), 0.3 + 317.9);
  EXPECT_DOUBLE_EQ(b->y(), 33.35 - 45.3);
}

TEST_F(EngineCoreTest, ADelayedTweenStartsFromWhereTheObjectIsWhenItBegins) {
  auto r = box(0, 0);
  app->tweens().to(r, slide(Ms{100}, 100, Easing::Linear, std::nullopt, {}, Ms{100}));
  tester.pump(Ms{50});
  r->setX(50);  // moved by someone else before the tween began
  tester.pump(Ms{100});
  EXPECT_DOUBLE_EQ(r->x(), 75);
}

TEST_F(EngineCoreTest, TimersFireInDueOrderAndNowMeansAfterTheCurrentEvent) {
  auto& rt = app->runtime();
  std::vector<std::string> order;
  rt.setTimeout(Ms{30}, [&] { order.push_back("30"); });
  rt.setTimeout(Ms{10}, [&] {
    order.push_back("10");
    rt.setTimeout(Ms{0}, [&] { order.push_back("10+0"); });
    order.push_back("10 done");
  });
  rt.setTimeout(Ms{20}, [&] { order.push_back("20a"); });
  rt.setTimeout(Ms{20}, [&] { order.push_back("20b"); });
  const auto cancelled = rt.setTimeout(Ms{15}, [&] { order.push_back("cancelled"); });
  rt.cancelTimer(cancelled);
  tester.pump(Ms{29});
  EXPECT_EQ(order, (std::vector<std::string>{"10", "10 done", "10+0", "20a", "20b"}));
  tester.pump(Ms{1});
  EXPECT_EQ(order.back(), "30");
}

TEST_F(EngineCoreTest, ARemovedObjectLosesItsTweensAndListenersWithNoCallbackAfterwards) {
  auto r = box(100, 100);
  int completions = 0, touches = 0;
  app->tweens().to(r, slide(Ms{250}, 420, Easing::Linear, std::nullopt, [&] { ++completions; }));
  r->addTouchListener([&](const engine::TouchEvent&) {
    ++touches;
    return true;
  });
  tester.pump(Ms{100});
  const double at = r->x();
  r->removeSelf();
  tester.pump(Ms{300});
  EXPECT_EQ(completions, 0);
  EXPECT_DOUBLE_EQ(r->x(), at);
  EXPECT_EQ(app->tweens().activeCount(), 0u);
  EXPECT_FALSE(r->hasTouchListeners());
  app->display().stage()->insert(r);  // even put back, it hears nothing
  tester.tapAt(r->x(), r->y());
  EXPECT_EQ(touches, 0);
}

TEST_F(EngineCoreTest, HiddenObjectsAreNotHitButNearlyTransparentOnesAre) {
  struct Case {
    const char* what;
    bool visible;
    double alpha;
    bool hitTestable, hit;
  };
  for (const Case c :
       {Case{"shown", true, 1, false, true}, Case{"invisible", false, 1, false, false},
        Case{"alpha 0", true, 0, false, false}, Case{"alpha 0.01", true, 0.01, false, true},
        Case{"invisible, hit-testable", false, 1, true, true},
        Case{"alpha 0, hit-testable", true, 0, true, true}}) {
    SCOPED_TRACE(c.what);
    auto under = box(160, 240, 100, 100);
    auto over = box(160, 240, 100, 100);
    over->setVisible(c.visible);
    over->setAlpha(c.alpha);
    over->setHitTestable(c.hitTestable);
    std::vector<std::string> got;
    under->addTouchListener([&](const engine::TouchEvent&) {
      got.push_back("under");
      return true;
    });
    over->addTouchListener([&](const engine::TouchEvent&) {
      got.push_back("over");
      return true;
    });
    app->input().touch(TouchPhase::Began, 160, 240);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.hit ? "over" : "under");
    app->input().touch(TouchPhase::Cancelled, 160, 240);
    under->removeSelf();
    over->removeSelf();
  }
}

TEST_F(EngineCoreTest, ATouchFallsThroughUntilAListenerTakesIt) {
  auto under = box(160, 240, 100, 100);
  auto over = box(160, 240, 100, 100);
  std::vector<std::string> got;
  under->addTouchListener([&](const engine::TouchEvent&) {
    got.push_back("under");
    return true;
  });
  over->addTouchListener([&](const engine::TouchEvent&) {
    got.push_back("over");
    return false;
  });
  tester.press(160, 240);
  EXPECT_EQ(got, (std::vector<std::string>{"over", "under"}));
}

TEST_F(EngineCoreTest, WithMultitouchOffASecondFingerIsDroppedWhileTheFirstIsDown) {
  auto target = box(160, 240, 100, 100);
  std::vector<std::uint64_t> fingers;
  target->addTouchListener([&](const engine::TouchEvent& e) {
    fingers.push_back(e.id);
    return true;
  });
  auto& input = app->input();
  ASSERT_FALSE(input.multitouch());
  input.touch(engine::TouchPhase::Began, 160, 240, 1);
  input.touch(engine::TouchPhase::Began, 160, 240, 2);
  input.touch(engine::TouchPhase::Ended, 160, 240, 2);
  input.touch(engine::TouchPhase::Ended, 160, 240, 1);
  input.touch(engine::TouchPhase::Began, 160, 240, 2);  // alone now: followed
  input.touch(engine::TouchPhase::Ended, 160, 240, 2);
  EXPECT_EQ(fingers, (std::vector<std::uint64_t>{1, 1, 2, 2}));
  fingers.clear();
  input.setMultitouch(true);
  input.touch(engine::TouchPhase::Began, 160, 240, 1);
  input.touch(engine::TouchPhase::Began, 160, 240, 2);
  EXPECT_EQ(fingers, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(EngineCoreTest, TouchFocusSendsTheLaterPhasesToTheFocusedObjectWherever) {
  auto a = box(50, 50);
  auto b = box(250, 400);
  std::vector<std::string> got;
  a->addTouchListener([&](const engine::TouchEvent& e) {
    got.push_back("a" + std::to_string(static_cast<int>(e.phase)));
    if (e.phase == TouchPhase::Began) app->input().setFocusForCurrent(a.get());
    return true;
  });
  b->addTouchListener([&](const engine::TouchEvent&) {
    got.push_back("b");
    return true;
  });
  tester.press(50, 50);
  tester.move(250, 400);
  tester.release(250, 400);
  EXPECT_EQ(got, (std::vector<std::string>{"a0", "a1", "a2"}));
  // The next touch is hit tested again.
  tester.tapAt(250, 400);
  EXPECT_EQ(got.back(), "b");
}

TEST_F(EngineCoreTest, ATapIsSentOnlyWhenTheFingerStayedWithinItsTapDistance) {
  auto row = box(160, 240, 200, 200);
  int taps = 0;
  row->addTapListener([&](const engine::TapEvent&) {
    ++taps;
    return true;
  });
  // A touch area that widens the tap distance of the touches it takes to `slop`.
  std::optional<double> slop;
  auto area = box(160, 240, 300, 300);
  app->display().stage()->insert(0, area);
  area->addTouchListener([&](const engine::TouchEvent& e) {
    if (e.phase == TouchPhase::Began && slop) app->input().setTapSlop(*slop, e.id);
    return true;
  });
  struct Case {
    std::optional<double> slop;
    double wander;
    bool tap;
  };
  for (const Case c : {Case{std::nullopt, 10, true}, Case{std::nullopt, 11, false},
                       Case{20, 19, true}, Case{20, 20, true}, Case{20, 21, false}}) {
    slop = c.slop;
    const int before = taps;
    tester.press(160, 240);
    tester.move(160, 240 + c.wander);
    tester.move(160, 240);
    tester.release(160, 240);
    EXPECT_EQ(taps - before, c.tap ? 1 : 0)
        << "wander " << c.wander << " slop " << slop.value_or(0);
  }
  // The wider distance lasts for that touch only.
  slop.reset();
  tester.press(160, 240);
  tester.move(160, 255);
  tester.release(160, 240);
  EXPECT_EQ(taps, 3);
}

TEST_F(EngineCoreTest, AWheelTurnGoesToTheTopmostWheelListenerUnderThePointerAndOnDown) {
  auto under = box(160, 240, 100, 100);
  auto over = box(160, 240, 100, 100);
  auto plain = box(160, 240, 40, 40);  // on top, listening for touches only: a cover
  plain->addTouchListener([](const engine::TouchEvent&) { return true; });
  std::vector<std::string> got;
  bool overTakes = false;
  under->addWheelListener([&](const engine::WheelEvent& e) {
    got.push_back("under " + std::to_string(static_cast<int>(e.dy)));
    return true;
  });
  over->addWheelListener([&](const engine::WheelEvent& e) {
    got.push_back("over " + std::to_string(static_cast<int>(e.dy)));
    EXPECT_EQ(e.target, over.get());
    return overTakes;
  });
  EXPECT_TRUE(tester.wheel(200, 270, -40));  // beside the cover
  EXPECT_EQ(got, (std::vector<std::string>{"over -40", "under -40"}));
  got.clear();
  EXPECT_FALSE(tester.wheel(160, 240, -40)) << "what swallows touches swallows the wheel";
  EXPECT_TRUE(got.empty());
  overTakes = true;
  EXPECT_TRUE(tester.wheel(200, 250, 80));
  EXPECT_EQ(got, (std::vector<std::string>{"over 80"}));
  EXPECT_FALSE(tester.wheel(20, 20, 40)) << "nothing there listens for the wheel";
  got.clear();
  over->removeSelf();
  EXPECT_TRUE(tester.wheel(200, 270, 40));
  EXPECT_EQ(got, (std::vector<std::string>{"under 40"}));
  under->setVisible(false);
  EXPECT_FALSE(tester.wheel(200, 270, 40)) << "a hidden object is not under the pointer";
}

TEST_F(EngineCoreTest, ObjectsInsideAWheelTargetOrTheContentItScrollsDoNotStopItsWheel) {
  auto& d = app->display();
  // A scroll view's own rows, with their touch listeners, lie inside it.
  auto view = d.newGroup();
  auto viewGround = d.newRect(view.get(), 100, 100);
  viewGround->setX(160);
  viewGround->setY(240);
  auto row = d.newRect(view.get(), 60, 20);
  row->setX(160);
  row->setY(240);
  row->addTouchListener([](const engine::TouchEvent&) { return true; });
  int viewTurns = 0;
  view->addWheelListener([&](const engine::WheelEvent&) { return ++viewTurns > 0; });
  EXPECT_TRUE(tester.wheel(160, 240, -10));
  EXPECT_EQ(viewTurns, 1);
  view->removeSelf();

  // A touch area beneath a panel, scrolling content that lies in the panel above it.
  auto area = box(160, 240, 200, 200);
  int areaTurns = 0;
  area->addWheelListener([&](const engine::WheelEvent&) { return ++areaTurns > 0; });
  auto panel = d.newGroup();
  auto content = d.newGroup(panel.get());
  auto button = d.newRect(content.get(), 60, 20);
  button->setX(160);
  button->setY(240);
  button->addTouchListener([](const engine::TouchEvent&) { return true; });
  EXPECT_FALSE(tester.wheel(160, 240, -10)) << "not yet known as the area's content";
  app->input().setWheelContent(area.get(), content);
  EXPECT_TRUE(tester.wheel(160, 240, -10));
  EXPECT_EQ(areaTurns, 1);
  // A cover laid over the panel, such as a month view's ground, stops it.
  auto cover = d.newRect(panel.get(), 200, 200);
  cover->setX(160);
  cover->setY(240);
  cover->addTouchListener([](const engine::TouchEvent&) { return true; });
  EXPECT_FALSE(tester.wheel(160, 240, -10));
  EXPECT_EQ(areaTurns, 1);
  cover->removeSelf();
  app->input().setWheelContent(area.get(), {});
  EXPECT_FALSE(tester.wheel(160, 240, -10)) << "forgotten again";
}

TEST(ContentMetrics, ATabletIsLetterboxedAndAPhoneFilled) {
  const auto tablet = engine::computeMetrics(1024, 768, true, true);
  EXPECT_DOUBLE_EQ(tablet.contentWidth, 480);
  EXPECT_DOUBLE_EQ(tablet.contentHeight, 320);
  EXPECT_DOUBLE_EQ(tablet.pixelsPerPointX, 1024.0 / 480);
  EXPECT_DOUBLE_EQ(tablet.pixelsPerPointY, tablet.pixelsPerPointX);
  EXPECT_NEAR(tablet.screenOriginY(), -20, 1e-9);
  EXPECT_NEAR(tablet.screenOriginX(), 0, 1e-9);
  EXPECT_NEAR(tablet.actualContentHeight(), 360, 1e-9);

  const auto phone = engine::computeMetrics(640, 960, false, false);
  EXPECT_DOUBLE_EQ(phone.contentScaleX(), 0.5);
  EXPECT_DOUBLE_EQ(phone.screenOriginY(), 0);
  const auto tall = engine::computeMetrics(640, 1136, false, false);  // stretched, not boxed
  EXPECT_DOUBLE_EQ(tall.pixelsPerPointX, 2);
  EXPECT_DOUBLE_EQ(tall.pixelsPerPointY, 1136.0 / 480);
}

TEST(ContentMetrics, ImageVariantsFollowThePixelsPerPoint) {
  struct Case {
    int w, h;
    bool landscape;
    const char* suffix;
  };
  for (const Case c :
       {Case{320, 480, false, ""}, Case{479, 719, false, ""}, Case{480, 720, false, "@2"},
        Case{640, 960, false, "@2"}, Case{960, 1440, false, "@4"}, Case{2048, 1536, true, "@4"}}) {
    EXPECT_EQ(engine::computeMetrics(c.w, c.h, c.landscape, false).imageSuffix(), c.suffix)
        << c.w << "x" << c.h;
  }
}

TEST(ImageVariants, TheBestVariantPresentIsLoadedWithItsPointSize) {
  testsupport::TestEngine app;  // a phone: "@2"
  auto fill = [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  };
  app.writeImage("images/both.png", 10, 10, fill);
  app.writeImage("images/both@2.png", 20, 20, fill);
  app.writeImage("images/plain.png", 10, 10, fill);
  app.writeImage("images/four@4.png", 40, 40, fill);
  auto& images = app->display().images();
  double scale = 0, w = 0, h = 0;
  ASSERT_TRUE(images.resolve("images/both.png", &scale));
  EXPECT_EQ(images.resolve("images/both.png")->filename(), "both@2.png");
  EXPECT_EQ(scale, 2);
  ASSERT_TRUE(images.pointSize("images/both.png", &w, &h));
  EXPECT_DOUBLE_EQ(w, 10);
  EXPECT_EQ(images.resolve("images/plain.png")->filename(), "plain.png");
  EXPECT_FALSE(images.resolve("images/four.png")) << "a phone does not reach for @4";
  EXPECT_FALSE(images.resolve("../secret.png"));
}

}  // namespace
