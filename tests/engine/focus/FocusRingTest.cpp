// The ring's own shape: just inside the control it rests on, as thick as a row shows it, and
// thinner on a control the size of its icon so that the icon still shows inside the ring.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/automation/Tester.h"
#include "engine/core/Keys.h"
#include "engine/focus/FocusRing.h"
#include "support/TestEngine.h"

namespace {

TEST(FocusRingShape, InsideTheControlAndThinnerOnASmallOne) {
  struct Case {
    const char* what;
    double width, height;
    double ringWidth;  // points
  };
  const Case cases[] = {
      {"a row as wide as the screen", 320, 44, engine::FocusRing::kWidth},
      {"a title bar button", 60, 30, engine::FocusRing::kWidth},
      {"a tablet header button", 24, 15, 15.0 / 8},
      {"a side bar icon", 11, 11, 11.0 / 8},
      {"a tiny mark", 4, 6, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestEngine app{"phone"};
    engine::Tester tester{*app};
    engine::FocusRing focus{*app};
    auto control = app->display().newRect(nullptr, c.width, c.height, {0.8, 0.8, 0.8, 1});
    control->setAnchor(0, 0);
    control->setPosition(0, 100);
    control->addTapListener([](const engine::TapEvent&) { return true; });
    engine::deliverKey(*app, "Tab", 160, 400);
    tester.pump(engine::Ms{16});
    const engine::Rect* ring = focus.ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_DOUBLE_EQ(ring->strokeWidth(), c.ringWidth);
    // The stroke's outer edge lies on the control's edge, all four sides.
    const engine::Bounds b = ring->contentBounds();
    const double half = ring->strokeWidth() / 2;
    EXPECT_NEAR(b.xMin - half, 0, 1e-9);
    EXPECT_NEAR(b.yMin - half, 100, 1e-9);
    EXPECT_NEAR(b.xMax + half, c.width, 1e-9);
    EXPECT_NEAR(b.yMax + half, 100 + c.height, 1e-9);
    // What the ring leaves of the control: three quarters of its shorter side at least.
    const double inner = std::min(c.width, c.height) - 2 * ring->strokeWidth();
    EXPECT_GE(inner, 0.75 * std::min(c.width, c.height) - 1e-9);
  }
}

}  // namespace
