// The focus ring in scrollers, for each kind the engine has (a table, a scroll view, the tablet
// main area's momentum scroller with a header drawn over its top): Tab walks every row of a long
// column, each scrolled whole into sight, then on to the scroller beside it; Shift+Tab walks
// back; and the scrolling keys scroll the scroller that holds the focus, not the one under the
// pointer, which they scroll again once the ring is gone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Keys.h"
#include "engine/focus/FocusRing.h"
#include "engine/widgets/MomentumScroller.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "support/TestEngine.h"

namespace {

constexpr int kRows = 20;
constexpr double kRowHeight = 50, kColumnWidth = 160;

enum class Kind { Table, ScrollView, Momentum };

struct Case {
  const char* what;
  Kind kind;
};

const Case kCases[] = {
    {"a table", Kind::Table},
    {"a scroll view", Kind::ScrollView},
    {"a momentum scroller beneath a header", Kind::Momentum},
};

// Rows named "PREFIX i" in a table at `left`, 300 points high from y 40.
engine::TableViewPtr table(engine::Engine& e, double left, const std::string& prefix) {
  engine::TableViewOptions o;
  o.left = left;
  o.top = 40;
  o.width = kColumnWidth;
  o.height = 300;
  o.onRowRender = [prefix](const engine::RowRenderEvent& r) {
    r.row.name = prefix + std::to_string(r.index);
  };
  o.onRowTouch = [](const engine::RowTouchEvent&) {};
  auto t = engine::TableView::create(e, nullptr, o);
  for (int i = 0; i < kRows; ++i) t->insertRow({kRowHeight});
  return t;
}

// Rows "a 0" .. that act on a tap, in `parent` from y `top`.
void plainRows(engine::Engine& e, engine::Group& parent, double top) {
  for (int i = 0; i < kRows; ++i) {
    auto r = e.display().newRect(&parent, kColumnWidth, kRowHeight - 2, {0.8, 0.8, 0.8, 1});
    r->setAnchor(0, 0);
    r->setY(top + i * kRowHeight);
    r->name = "a " + std::to_string(i);
    r->addTapListener([](const engine::TapEvent&) { return true; });
  }
}

class FocusScroll : public ::testing::Test {
 protected:
  // The column under test on the left, and a table "b 0" .. beside it on the right, where the
  // pointer is.
  void build(Kind kind, bool withBeside = true) {
    engine::Engine& e = *app;
    // What the case before left goes.
    focus.hide();
    scroller_.reset();
    held_.reset();
    beside_.reset();
    const auto& stage = e.display().stage();
    while (stage->numChildren() > 0) stage->child(stage->numChildren() - 1)->removeSelf();
    switch (kind) {
      case Kind::Table:
        held_ = table(e, 0, "a ");
        break;
      case Kind::ScrollView: {
        engine::ScrollViewOptions o;
        o.top = 40;
        o.width = kColumnWidth;
        o.height = 300;
        auto view = engine::ScrollView::create(e, nullptr, o);
        plainRows(e, *view->content(), 0);
        held_ = view;
        break;
      }
      case Kind::Momentum: {
        // The area the scroller hears beneath its content, down to the screen's foot, and an
        // opaque header drawn over the content's top.
        auto area = e.display().newRect(nullptr, kColumnWidth, 440, {1, 1, 1, 1});
        area->setAnchor(0, 0);
        area->setY(40);
        auto content = e.display().newGroup();
        // The panel's ground, from its top: the scroller rests its end by the content's extent.
        auto ground = e.display().newRect(content.get(), kColumnWidth, 40 + kRows * kRowHeight);
        ground->setAnchor(0, 0);
        plainRows(e, *content, 40);
        auto header = e.display().newRect(nullptr, kColumnWidth, 40, {0, 0, 0, 1});
        header->setAnchor(0, 0);
        scroller_ = brevio::MomentumScroller::create(e, area);
        scroller_->attach(content);
        held_ = content;
        break;
      }
    }
    if (withBeside) beside_ = table(e, kColumnWidth + 10, "b ");
  }

  [[nodiscard]] std::string focusedName() const {
    const engine::DisplayObject* f = focus.focused();
    return f ? f->name : "(none)";
  }
  // Whether the focused control is seen whole: nothing of it clipped or covered.
  [[nodiscard]] ::testing::AssertionResult focusedWhole() const {
    const engine::DisplayObject* f = focus.focused();
    if (f == nullptr) return ::testing::AssertionFailure() << "no focus";
    const engine::Finder finder(app->display());
    const std::optional<engine::Bounds> run = finder.shownRun(*f);
    const engine::Bounds b = f->contentBounds();
    if (run && std::abs(run->yMin - b.yMin) <= 1 && std::abs(run->yMax - b.yMax) <= 1) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << f->name << " spans " << b.yMin << ".." << b.yMax << " but is seen over "
           << (run ? std::to_string(run->yMin) + ".." + std::to_string(run->yMax) : "nothing");
  }
  // The top of the first drawn object named `name`, or nullopt.
  [[nodiscard]] std::optional<double> topOf(const std::string& name) const {
    std::optional<double> top;
    std::function<void(const engine::DisplayObject&)> look = [&](const engine::DisplayObject& o) {
      if (!top && o.name == name) top = o.contentBounds().yMin;
      if (o.kind() != engine::ObjectKind::Group) return;
      const auto& g = static_cast<const engine::Group&>(o);
      for (std::size_t i = 0; i < g.numChildren(); ++i) look(*g.child(i));
    };
    look(*app->display().stage());
    return top;
  }
  void key(const std::string& name) {
    engine::deliverKey(*app, name, kColumnWidth + 10 + kColumnWidth / 2, 190);
    tester.pump(engine::Ms{16});
  }

  testsupport::TestEngine app{"phone"};
  engine::Tester tester{*app};
  engine::FocusRing focus{*app};
  engine::ObjectPtr held_;
  brevio::MomentumScrollerPtr scroller_;
  engine::TableViewPtr beside_;
};

TEST_F(FocusScroll, TabWalksEveryRowOfALongColumnWholeInSightThenTheOneBesideAndBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    build(c.kind);
    for (int i = 0; i < kRows; ++i) {
      key("Tab");
      ASSERT_EQ(focusedName(), "a " + std::to_string(i)) << "Tab " << i + 1;
      EXPECT_TRUE(focusedWhole()) << "Tab " << i + 1;
    }
    key("Tab");
    EXPECT_EQ(focusedName(), "b 0") << "past the column's last row, the one beside";
    for (int i = kRows - 1; i >= 0; --i) {
      key("Shift+Tab");
      ASSERT_EQ(focusedName(), "a " + std::to_string(i)) << "back to row " << i;
      EXPECT_TRUE(focusedWhole()) << "back to row " << i;
    }
  }
}

// With nothing else on the screen to go to, Tab still goes down the whole column before it
// wraps round to its first row, which comes back into sight.
TEST_F(FocusScroll, TabWalksAColumnThatHoldsEveryControlToItsEndBeforeWrapping) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    build(c.kind, false);
    for (int i = 0; i < kRows; ++i) {
      key("Tab");
      ASSERT_EQ(focusedName(), "a " + std::to_string(i)) << "Tab " << i + 1;
    }
    key("Tab");
    EXPECT_EQ(focusedName(), "a 0") << "wrapped round";
    EXPECT_TRUE(focusedWhole());
    key("Shift+Tab");
    EXPECT_EQ(focusedName(), "a " + std::to_string(kRows - 1)) << "and back round";
    EXPECT_TRUE(focusedWhole());
  }
}

TEST_F(FocusScroll, TheScrollingKeysScrollWhatHoldsTheFocusElseWhatIsUnderThePointer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    build(c.kind);
    key("Tab");
    ASSERT_EQ(focusedName(), "a 0");
    const std::optional<double> a1 = topOf("a 1"), b1 = topOf("b 1");
    ASSERT_TRUE(a1 && b1);
    key("Down");
    EXPECT_LT(*topOf("a 1"), *a1 - 1) << "Down moved the focus's column up";
    EXPECT_EQ(topOf("b 1"), b1) << "and not the table under the pointer";
    key("PageDown");
    key("PageDown");
    ASSERT_NE(focus.focused(), nullptr) << "the ring stays in the column it scrolled";
    EXPECT_EQ(focusedName().rfind("a ", 0), 0U) << focusedName();
    EXPECT_NE(focusedName(), "a 0") << "a row in sight took the ring from the one scrolled off";
    key("Home");
    EXPECT_NEAR(*topOf("a 1"), *a1, 1) << "Home brought the focus's column back to its top";
    focus.hide();
    key("PageDown");
    EXPECT_LT(beside_->contentOffset(), -100) << "with no ring, the table under the pointer";
    EXPECT_NEAR(*topOf("a 1"), *a1, 1);
  }
}

// A page whose one button scrolls out of sight under the keys: the ring goes, having nowhere in
// the page to go to, and the keys go on scrolling the page, not the table under the pointer,
// until a touch hides the focus for good.
TEST_F(FocusScroll, KeysThatScrollThePagesOnlyButtonAwayGoOnScrollingThePage) {
  build(Kind::Table);  // the table beside, under the pointer
  engine::ScrollViewOptions o;
  o.top = 40;
  o.width = kColumnWidth;
  o.height = 300;
  auto page = engine::ScrollView::create(*app, nullptr, o);
  auto button = app->display().newRect(page->content().get(), 100, 30, {0.2, 0.2, 0.8, 1});
  button->setAnchor(0, 0);
  button->name = "button";
  button->addTapListener([](const engine::TapEvent&) { return true; });
  auto text = app->display().newRect(page->content().get(), kColumnWidth, 3000, {1, 1, 1, 1});
  text->setAnchor(0, 0);
  text->setY(40);
  // The page stands in the place of the column the build made.
  held_->removeSelf();
  key("Tab");
  ASSERT_EQ(focusedName(), "button");
  key("PageDown");
  EXPECT_EQ(focus.focused(), nullptr) << "the button went out of sight, and the ring with it";
  const double once = page->contentOffset();
  EXPECT_LT(once, -100);
  key("PageDown");
  EXPECT_LT(page->contentOffset(), once - 100) << "the page went on down";
  EXPECT_EQ(beside_->contentOffset(), 0) << "not the table under the pointer";
  focus.hide();  // as a touch does
  key("PageDown");
  EXPECT_LT(beside_->contentOffset(), -100) << "then the pointer's";
}

}  // namespace
