// A change to what the display tree shows reaches the runtime's change count by itself: the
// quiet-frame skipping and the window's repaints lean on it, and app code no longer notes it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace {

struct Case {
  std::string what;
  std::function<void(engine::Group&, engine::Rect&, engine::Text&)> change;
};

// Every setter, each with a new value.
std::vector<Case> changes() {
  using G = engine::Group;
  using R = engine::Rect;
  using T = engine::Text;
  return {
      {"x", [](G&, R& r, T&) { r.setX(5); }},
      {"y", [](G&, R& r, T&) { r.setY(5); }},
      {"scale", [](G&, R& r, T&) { r.setYScale(2); }},
      {"alpha", [](G& g, R&, T&) { g.setAlpha(0.5); }},
      {"anchor", [](G&, R&, T& t) { t.setAnchorX(0); }},
      {"visible", [](G& g, R&, T&) { g.setVisible(false); }},
      {"hit testable", [](G&, R& r, T&) { r.setHitTestable(true); }},
      {"clip",
       [](G& g, R&, T&) {
         g.setClip(engine::Bounds{0, 0, 10, 10});
       }},
      {"mask", [](G&, R& r, T&) { r.setMask(engine::Mask{"images/m.png"}); }},
      {"fill",
       [](G&, R& r, T&) {
         r.setFill({1, 0, 0, 1});
       }},
      {"corner", [](G&, R& r, T&) { r.setCornerRadius(3); }},
      {"size", [](G&, R& r, T&) { r.setSize(20, 30); }},
      {"text", [](G&, R&, T& t) { t.setText("other"); }},
      {"text colour",
       [](G&, R&, T& t) {
         t.setColor({0, 0, 1, 1});
       }},
      {"insert", [](G& g, R&, T&) { g.insert(std::make_shared<engine::Rect>(1, 1)); }},
      {"remove", [](G&, R& r, T&) { r.removeSelf(); }},
  };
}

struct Tree {
  explicit Tree(engine::Display& d)
      : group(d.newGroup()),
        rect(d.newRect(group.get(), 10, 10)),
        text(d.newText(group.get(), "words", engine::TextStyle{})) {}
  engine::GroupPtr group;
  engine::RectPtr rect;
  engine::TextPtr text;
};

TEST(ChangeNoting, EverySetterOnTheStageMovesTheChangeCount) {
  for (const Case& c : changes()) {
    SCOPED_TRACE(c.what);
    testsupport::TestEngine eng;
    Tree t(eng->display());
    const auto before = eng->runtime().changeCount();
    c.change(*t.group, *t.rect, *t.text);
    EXPECT_GT(eng->runtime().changeCount(), before);
  }
}

TEST(ChangeNoting, TheSameValueAgainOrATreeOffTheStageNotesNothing) {
  testsupport::TestEngine eng;
  Tree t(eng->display());
  t.rect->setX(7);
  t.rect->setFill({0, 1, 0, 1});
  t.text->setText("same");
  auto before = eng->runtime().changeCount();
  t.rect->setX(7);
  t.rect->setFill({0, 1, 0, 1});
  t.text->setText("same");
  t.group->setVisible(true);
  EXPECT_EQ(eng->runtime().changeCount(), before);

  // Off the stage nothing it does is shown: only putting it back is a change.
  auto loose = std::make_shared<engine::Group>();
  auto rect = std::make_shared<engine::Rect>(4, 4);
  auto text = std::make_shared<engine::Text>("loose", engine::TextStyle{});
  loose->insert(rect);
  loose->insert(text);
  before = eng->runtime().changeCount();
  for (const Case& c : changes()) c.change(*loose, *rect, *text);
  EXPECT_EQ(eng->runtime().changeCount(), before);
  eng->display().stage()->insert(loose);
  EXPECT_GT(eng->runtime().changeCount(), before);
}

}  // namespace
