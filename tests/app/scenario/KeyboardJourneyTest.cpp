// The app driven by the keyboard alone, as the driver's `key` presses keys: Tab walks a focus
// ring over what is shown, Enter presses what it rests on, Escape goes back, on the phone and on
// the tablets, from the menu to a list, a story, back and the Preferences page.

#include <cmath>

#include "TabletScenario.h"

namespace scenario {
namespace {

// Whether the ring is drawn around the middle of one of `found`.
bool ringAround(const engine::FocusRing& focus, const std::vector<engine::Found>& found) {
  const engine::Rect* ring = focus.ring();
  if (ring == nullptr || ring->removed() || !ring->isVisible()) return false;
  const engine::Bounds b = ring->contentBounds();
  for (const engine::Found& f : found) {
    if (f.tapX() > b.xMin && f.tapX() < b.xMax && f.tapY() > b.yMin && f.tapY() < b.yMax) {
      return true;
    }
  }
  return false;
}

// Presses `key` (Tab or Shift+Tab) until the ring is around one of what `find` finds.
template <class Scenario>
::testing::AssertionResult focusOnto(Scenario& s, const std::string& what,
                                     const std::function<std::vector<engine::Found>()>& find,
                                     const std::string& key = "Tab") {
  for (int i = 0; i < 60; ++i) {
    s.t().key(key);
    s.pumpFor(50);
    if (ringAround(s.app().focus(), find())) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no " << key << " brought the ring to " << what;
}

template <class Scenario>
::testing::AssertionResult focusOnText(Scenario& s, const std::string& text,
                                       const std::string& key = "Tab") {
  return focusOnto(s, "\"" + text + "\"", [&s, &text] { return s.t().finder().texts(text); }, key);
}

// A scenario the helpers above can drive, with a key press that lets what it starts settle.
template <class Scenario>
class Keyboard : public Scenario {
 public:
  using Scenario::app;
  using Scenario::t;
  void pumpFor(int ms) { this->pump(ms); }

 protected:
  void SetUp() override { this->launch(); }
  void press(const std::string& key, int settleMs = 600) {
    t().key(key);
    this->pump(settleMs);
  }
};

using PhoneKeyboard = Keyboard<PhoneScenario>;

TEST_F(PhoneKeyboard, MenuListStoryBackAndPreferencesByKeysAlone) {
  ASSERT_EQ(app().focus().ring(), nullptr) << "no ring before the first Tab";
  ASSERT_TRUE(focusOnText(*this, "Workshops & Courses"));
  press("Enter");
  ASSERT_TRUE(t().shows("WORKSHOPS &...")) << "Enter opened the focused row's list";
  EXPECT_EQ(app().focus().ring(), nullptr) << "the row went with the menu, and the ring with it";

  ASSERT_TRUE(focusOnText(*this, "Natural Dyes Workshop"));
  press("Enter");
  EXPECT_FALSE(t().shows("WORKSHOPS &...")) << "Enter opened the story";
  press("Escape");
  EXPECT_TRUE(t().shows("WORKSHOPS &...")) << "Escape went back to the list";
  press("Escape");
  EXPECT_TRUE(t().shows("Workshops & Courses")) << "and on to the menu";

  // Backwards from the end: the tab bar is last in reading order.
  ASSERT_TRUE(focusOnText(*this, "Preferences", "Shift+Tab"));
  press("Enter");
  EXPECT_TRUE(t().shows("PREFERENCES"));
}

TEST_F(PhoneKeyboard, TabWalksInReadingOrderAndWrapsAndShiftTabWalksBack) {
  const engine::FocusRing& focus = app().focus();
  const std::vector<engine::Found> all = focus.targets();
  ASSERT_GE(all.size(), 6U) << "the reload button, the menu's rows and the four tabs";
  for (std::size_t i = 1; i < all.size(); ++i) {
    EXPECT_LE(std::round(all[i - 1].bounds.yMin * 2), std::round(all[i].bounds.yMin * 2));
  }
  std::vector<const engine::DisplayObject*> walked;
  for (std::size_t i = 0; i <= all.size(); ++i) {
    t().key("Tab");
    pump(50);
    ASSERT_TRUE(ringAround(focus, {all[i % all.size()]})) << "Tab " << i + 1;
    walked.push_back(focus.focused());
  }
  EXPECT_EQ(walked.front(), walked.back()) << "the last Tab wrapped to the first";
  t().key("Shift+Tab");
  pump(50);
  EXPECT_EQ(focus.focused(), all.back().object) << "Shift+Tab from the first goes to the last";
}

TEST_F(PhoneKeyboard, ATouchHidesTheRingAndEnterThenDoesNothing) {
  ASSERT_TRUE(focusOnText(*this, "Workshops & Courses"));
  const auto blank = t().finder().texts("BREVIO");
  ASSERT_FALSE(blank.empty());
  ASSERT_TRUE(testsupport::passed(t().tap("BREVIO")));
  pump(300);
  EXPECT_EQ(app().focus().ring(), nullptr) << "a tap took the ring away";
  press("Enter");
  EXPECT_FALSE(t().shows("WORKSHOPS &...")) << "Enter without a ring pressed nothing";
  EXPECT_TRUE(t().shows("Workshops & Courses"));
}

// Escape closes what stands over the screen, as its closing bar does, and only that: the screen
// beneath, with its own back button, stays.
class EscapeOnAndroid : public Keyboard<PhoneScenario> {
 protected:
  void SetUp() override {
    serve("android", std::nullopt, "[]");
    if (HasFatalFailure()) return;
    startAppOn("android", "titlepage");
  }
  bool backShown() {
    return !t().finder().images("images/backBtn.png").empty() ||
           !t().finder().images("images/backBtn@2.png").empty();
  }
};

TEST_F(EscapeOnAndroid, ClosesTheShareMenuAndTheTwitterPopupButNotTheStory) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(tapAndSettle("Natural Dyes Workshop"));
  ASSERT_TRUE(backShown());
  for (int i = 0; i < 6 && t().finder().texts("Share").empty(); ++i) press("PageDown", 1500);
  ASSERT_TRUE(tapAndSettle("Share"));
  ASSERT_TRUE(testsupport::passed(t().expectAlert("Share Story")));
  press("Escape", 300);
  EXPECT_EQ(t().alert(), nullptr) << "Escape cancelled the share menu";
  EXPECT_TRUE(t().shows("Share")) << "and left the story as it was";

  ASSERT_TRUE(tapAndSettle("Share"));
  ASSERT_TRUE(testsupport::passed(t().answer("Twitter")));
  pump(300);
  ASSERT_TRUE(t().shows("Click to Close"));
  ASSERT_TRUE(engine_->native().webPopup().has_value());
  press("Tab", 50);
  EXPECT_EQ(app().focus().ring(), nullptr) << "nothing beneath the popup's cover takes the ring";
  press("Escape", 300);
  EXPECT_FALSE(t().shows("Click to Close")) << "Escape closed the popup";
  EXPECT_FALSE(engine_->native().webPopup().has_value()) << "and its web view";
  EXPECT_TRUE(backShown()) << "the story stays beneath it";
  press("Escape");
  EXPECT_TRUE(t().shows("WORKSHOPS &...")) << "the next Escape goes back from the story";
}

TEST_F(PhoneKeyboard, EscapeClosesThePostOverlay) {
  press("Ctrl+2");
  ASSERT_TRUE(t().shows("Click to Close"));
  for (const char* key : {"Escape", "Backspace"}) {
    SCOPED_TRACE(key);
    if (!t().shows("Click to Close")) press("Ctrl+2");
    ASSERT_TRUE(t().shows("Click to Close"));
    press(key);
    EXPECT_FALSE(t().shows("Click to Close"));
  }
}

using TabletKeyboard = Keyboard<TabletScenario>;

TEST_P(TabletKeyboard, MenuListStoryBackAndPreferencesByKeysAlone) {
  ASSERT_TRUE(focusOnText(*this, "Workshops & Courses"));
  press("Enter");
  ASSERT_EQ(headerTitle(), "WORKSHOPS & COURSES") << "Enter opened the focused entry's list";
  ASSERT_TRUE(focusOnText(*this, "Natural Dyes Workshop"));
  press("Enter");
  ASSERT_TRUE(t().finder().images("images/backBtn.png").size() +
                  t().finder().images("images/backBtn@2.png").size() >
              0)
      << "Enter opened the story, with its back button";
  press("Escape");
  EXPECT_EQ(headerTitle(), "WORKSHOPS & COURSES") << "Escape went back to the list";
  EXPECT_TRUE(t().shows("Natural Dyes Workshop"));

  ASSERT_TRUE(focusOnto(
      *this, "the Preferences button",
      [this] { return t().finder().images("images/tabIcon1-iPad.png"); }, "Shift+Tab"));
  press("Enter", 300);
  EXPECT_TRUE(t().shows("Preferences")) << "Enter opened the Preferences panel";
  press("Escape", 300);
  EXPECT_FALSE(t().shows("Preferences")) << "Escape closed it";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletKeyboard, ::testing::Values("tablet", "tablet3"));

}  // namespace
}  // namespace scenario
