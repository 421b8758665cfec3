// The phone's keys through the driver's `key`: the tabs by Ctrl+1 to Ctrl+4, back by Escape and
// Backspace, the list's scrolling keys, and reload by F5 and Ctrl+R. Each key does what a tap on
// the button it stands for does, and nothing where no such button is shown.

#include "PhoneScenario.h"

namespace scenario {
namespace {

using testsupport::passed;

class Keys : public PhoneScenario {
 protected:
  void SetUp() override { launch(); }
  void key(const std::string& name, int settleMs = 600) {
    t().key(name);
    pump(settleMs);
  }
};

TEST_F(Keys, TheTabsComeByCtrlAndTheirNumber) {
  key("Ctrl+3");
  EXPECT_TRUE(t().shows("PREFERENCES"));
  key("Ctrl+4");
  EXPECT_TRUE(t().shows("ABOUT"));
  key("Ctrl+1");
  EXPECT_TRUE(t().shows("BREVIO"));
  EXPECT_TRUE(t().shows("Workshops & Courses"));
}

TEST_F(Keys, EscapeAndBackspaceGoBackAsTheBackButtonDoes) {
  for (const char* back : {"Escape", "Backspace"}) {
    SCOPED_TRACE(back);
    ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
    ASSERT_TRUE(t().shows("WORKSHOPS &..."));
    ASSERT_TRUE(tapAndSettle("Natural Dyes Workshop"));
    ASSERT_FALSE(t().shows("WORKSHOPS &..."));
    key(back);
    EXPECT_TRUE(t().shows("WORKSHOPS &...")) << "from the story to its list";
    key(back);
    EXPECT_TRUE(t().shows("BREVIO"));
    EXPECT_FALSE(t().shows("WORKSHOPS &...")) << "from the list to the menu";
    key(back);
    EXPECT_TRUE(t().shows("Workshops & Courses")) << "on the menu there is nowhere to go back to";
  }
}

TEST_F(Keys, TheScrollingKeysMoveTheListAndItComesBackWithHome) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  const auto top = t().finder().texts("Natural Dyes Workshop");
  ASSERT_FALSE(top.empty());
  key("PageDown", 1500);
  const auto paged = t().finder().texts("Natural Dyes Workshop");
  EXPECT_TRUE(paged.empty() || paged.front().centreY() < top.front().centreY() - 100)
      << "a page moved the list up";
  key("Home", 1500);
  const auto back = t().finder().texts("Natural Dyes Workshop");
  ASSERT_FALSE(back.empty());
  EXPECT_NEAR(back.front().centreY(), top.front().centreY(), 1);
}

// With the host gone, a reload ends in the app's alert; without one, nothing would ask the host.
TEST_F(Keys, F5AndCtrlRReloadTheFeedAsTheReloadButtonDoes) {
  host_.reset();
  pump(100);
  ASSERT_EQ(t().alert(), nullptr);
  key("F5", 3000);
  const engine::Alert* f5 = t().alert();
  ASSERT_NE(f5, nullptr) << "the reload asked the host that is gone";
  const std::string title = f5->title;
  while (t().alert() != nullptr) ASSERT_TRUE(passed(t().answer(t().alert()->buttons.back())));
  pump(3000);
  while (t().alert() != nullptr) ASSERT_TRUE(passed(t().answer(t().alert()->buttons.back())));
  key("Ctrl+R", 3000);
  ASSERT_NE(t().alert(), nullptr);
  EXPECT_EQ(t().alert()->title, title);
}

}  // namespace
}  // namespace scenario
