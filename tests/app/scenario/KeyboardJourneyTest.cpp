// The app driven by the keyboard alone, as the driver's `key` presses keys: Tab walks a focus
// ring over what is shown, Enter presses what it rests on, Escape goes back, on the phone and on
// the tablets, from the menu to a list, a story, back and the Preferences page.

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

// The title a list row shows ("rowTitle"), or "" for what is not such a row.
std::string rowTitle(const engine::DisplayObject* o) {
  if (o == nullptr || o->kind() != engine::ObjectKind::Group) return "";
  const auto& row = static_cast<const engine::Group&>(*o);
  for (std::size_t i = 0; i < row.numChildren(); ++i) {
    const engine::DisplayObject& c = *row.child(i);
    if (c.name == "rowTitle" && c.kind() == engine::ObjectKind::Text) {
      return static_cast<const engine::Text&>(c).text();
    }
  }
  return "";
}

// Whether the control in focus is seen whole, nothing of it cut off or drawn over.
::testing::AssertionResult seenWhole(engine::Engine& engine, const engine::DisplayObject* o) {
  if (o == nullptr) return ::testing::AssertionFailure() << "no focus";
  const std::optional<engine::Bounds> run =
      engine::Finder(engine.display(), &engine.native()).shownRun(*o);
  const engine::Bounds b = o->contentBounds();
  if (run && std::abs(run->yMin - b.yMin) <= 1 && std::abs(run->yMax - b.yMax) <= 1) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << rowTitle(o) << "\" spans " << b.yMin << ".."
                                       << b.yMax << ", seen "
                                       << (run ? std::to_string(run->yMin) + ".." +
                                                     std::to_string(run->yMax)
                                               : std::string("nowhere"));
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

// A list longer than the screen: Tab goes down every story of it, the list scrolling so that
// each is seen whole above the tab bar, and then on to the tab bar.
TEST_F(PhoneKeyboard, TabGoesDownEveryStoryOfALongListEachSeenWhole) {
  // On a first launch every story is new: the menu's count is the list's length.
  const int stories = menuCount("Workshops & Courses");
  ASSERT_GT(stories, 8) << "more stories than the screen shows";
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  const engine::FocusRing& focus = app().focus();
  for (int i = 0; i < 10 && rowTitle(focus.focused()).empty(); ++i) press("Tab", 50);
  std::vector<std::string> walked;
  for (int i = 0; i < 40 && !rowTitle(focus.focused()).empty(); ++i) {
    walked.push_back(rowTitle(focus.focused()));
    EXPECT_TRUE(seenWhole(*engine_, focus.focused())) << "Tab " << i;
    press("Tab", 50);
  }
  EXPECT_EQ(static_cast<int>(walked.size()), stories) << ::testing::PrintToString(walked);
  EXPECT_EQ(std::set<std::string>(walked.begin(), walked.end()).size(), walked.size())
      << "each story once";
  EXPECT_TRUE(ringAround(focus, t().finder().texts("Brevio"))) << "after the list, the tab bar";
}

// The scrolling keys scroll the list the ring is in, and the ring stays in it on a story in
// sight; Home brings the list back to its top.
TEST_F(PhoneKeyboard, TheScrollingKeysScrollTheFocusedListAndTheRingStaysInIt) {
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  const engine::FocusRing& focus = app().focus();
  for (int i = 0; i < 10 && rowTitle(focus.focused()).empty(); ++i) press("Tab", 50);
  const std::string first = rowTitle(focus.focused());
  ASSERT_FALSE(first.empty());
  const auto top = t().finder().texts(first);
  ASSERT_FALSE(top.empty());
  press("PageDown", 300);
  EXPECT_TRUE(t().finder().texts(first).empty() ||
              t().finder().texts(first).front().centreY() < top.front().centreY() - 100);
  EXPECT_FALSE(rowTitle(focus.focused()).empty()) << "the ring is on a story in sight";
  EXPECT_NE(rowTitle(focus.focused()), first);
  press("Home", 300);
  ASSERT_FALSE(t().finder().texts(first).empty());
  EXPECT_NEAR(t().finder().texts(first).front().centreY(), top.front().centreY(), 1);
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
  // Nothing beneath the popup's cover takes the ring: its closing bar alone does.
  press("Tab", 50);
  EXPECT_TRUE(ringAround(app().focus(), t().finder().texts("Click to Close")));
  press("Tab", 50);
  EXPECT_TRUE(ringAround(app().focus(), t().finder().texts("Click to Close")))
      << "the bar is the only control while the popup is up";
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

// The post overlay's closing bar is a button like the tablet's Cancel: Tab comes to it (and to
// nothing beneath the overlay), and Enter closes the overlay as a tap on the bar does.
TEST_F(PhoneKeyboard, TabComesToThePostOverlaysClosingBarAndEnterClosesIt) {
  press("Ctrl+2");
  ASSERT_TRUE(t().shows("Click to Close"));
  for (int i = 0; i < 3; ++i) {
    press("Tab", 50);
    EXPECT_TRUE(ringAround(app().focus(), t().finder().texts("Click to Close"))) << "Tab " << i;
  }
  press("Enter");
  EXPECT_FALSE(t().shows("Click to Close")) << "Enter closed the overlay";
  EXPECT_TRUE(t().shows("Workshops & Courses")) << "the menu beneath stays";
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

// Whether `order` holds every control of the side bar (left of `edge`) before any of the main
// area's, and the main area's in reading order (its header, then the panel beneath).
::testing::AssertionResult sideBarThenMainArea(const std::vector<engine::Found>& order,
                                               double edge) {
  std::size_t main = order.size();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool side = order[i].seen.xMax <= edge + 1;
    if (!side && main == order.size()) main = i;
    if (side && main < order.size()) {
      return ::testing::AssertionFailure()
             << "a side bar control at " << order[i].seen.yMin << " comes after the main area's";
    }
  }
  if (main == 0 || main == order.size()) {
    return ::testing::AssertionFailure() << "not both regions: " << main << " of " << order.size();
  }
  for (std::size_t i = main + 1; i < order.size(); ++i) {
    if (order[i].seen.yMin < order[i - 1].seen.yMin - 0.5) {
      return ::testing::AssertionFailure() << "the main area out of reading order at " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_P(TabletKeyboard, TabWalksTheSideBarThenTheHeaderThenTheListOrTheStory) {
  ASSERT_TRUE(testsupport::passed(t().tap("Workshops & Courses")));
  pump(1000);
  ASSERT_EQ(headerTitle(), "WORKSHOPS & COURSES");
  // The side bar's right edge: that of its menu's rows.
  const std::vector<engine::Found> menuRow = t().finder().texts("Velmora News");
  ASSERT_FALSE(menuRow.empty());
  double edge = 0;
  for (const engine::Found& f : app().focus().targets()) {
    if (f.seen.xMin <= menuRow.front().centreX() && f.seen.xMax >= menuRow.front().centreX() &&
        f.seen.yMin <= menuRow.front().centreY() && f.seen.yMax >= menuRow.front().centreY()) {
      edge = f.seen.xMax;
    }
  }
  ASSERT_GT(edge, 0) << "a menu row takes the ring";
  EXPECT_TRUE(sideBarThenMainArea(app().focus().targets(), edge)) << "the list";
  ASSERT_TRUE(focusOnText(*this, "Natural Dyes Workshop"));
  press("Enter");
  EXPECT_TRUE(sideBarThenMainArea(app().focus().targets(), edge)) << "a story";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletKeyboard, ::testing::Values("tablet", "tablet3"));

}  // namespace
}  // namespace scenario
