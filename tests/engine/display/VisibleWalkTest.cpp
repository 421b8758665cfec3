// The one walk of what the display tree shows: its order, what it hands each object, what it
// culls with an area and without one, and a visitor's pruning.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/VisibleWalk.h"

namespace {

using engine::Bounds;
using engine::WalkStep;

// Records the names entered and left, and the steps entered; `prune` names what it refuses.
class Recorder : public engine::WalkVisitor {
 public:
  bool enter(const WalkStep& s) override {
    if (s.o().name == prune) return false;
    trail.push_back("+" + s.o().name);
    steps.push_back(s);
    return true;
  }
  void leave(const WalkStep& s) override { trail.push_back("-" + s.o().name); }
  [[nodiscard]] const WalkStep* step(const std::string& name) const {
    for (const WalkStep& s : steps) {
      if (s.o().name == name) return &s;
    }
    return nullptr;
  }
  std::string prune;
  std::vector<std::string> trail;
  std::vector<WalkStep> steps;
};

// stage > panel (at 100,50, scaled 2, alpha 0.5) > [back 20x20 rect, row > label rect]
struct Tree {
  Tree() : display(engine::ContentMetrics{}, "") {
    display.stage()->name = "stage";
    panel = display.newGroup();
    panel->name = "panel";
    panel->setPosition(100, 50);
    panel->setScale(2);
    panel->setAlpha(0.5);
    back = display.newRect(panel.get(), 20, 20);
    back->name = "back";
    row = display.newGroup(panel.get());
    row->name = "row";
    row->setY(30);
    label = display.newRect(row.get(), 10, 4);
    label->name = "label";
    label->setAlpha(0.8);
  }
  std::vector<std::string> walk(const engine::WalkOptions& options, const std::string& prune = {}) {
    Recorder r;
    r.prune = prune;
    engine::walkVisible(*display.stage(), options, r);
    last = r;
    return r.trail;
  }
  engine::Display display;
  engine::GroupPtr panel, row;
  engine::RectPtr back, label;
  Recorder last;
};

using Trail = std::vector<std::string>;

TEST(VisibleWalk, PaintOrderWithEachObjectLeftAfterWhatIsInIt) {
  Tree t;
  EXPECT_EQ(t.walk({}), (Trail{"+stage", "+panel", "+back", "-back", "+row", "+label", "-label",
                               "-row", "-panel", "-stage"}));
  // A refused object is neither entered nor left, and nothing in it is visited.
  EXPECT_EQ(t.walk({}, "row"), (Trail{"+stage", "+panel", "+back", "-back", "-panel", "-stage"}));
}

TEST(VisibleWalk, EachObjectComesWithWhatIsOverIt) {
  Tree t;
  engine::WalkOptions o;
  o.toDevice = {2, 2, 10, 0};  // two pixels a point, a bar of ten pixels on the left
  t.walk(o);
  const WalkStep* label = t.last.step("label");
  ASSERT_NE(label, nullptr);
  // The label's centre anchor puts its box at -5..5, -2..2 in the row, 30 down the panel.
  EXPECT_EQ(label->bounds().xMin, 100 + 2 * -5);
  EXPECT_EQ(label->bounds().yMin, 50 + 2 * (30 - 2));
  EXPECT_EQ(label->toDevice.sx, 4);
  EXPECT_EQ(label->toDevice.tx, 10 + 2 * 100);
  EXPECT_DOUBLE_EQ(label->opacity, 0.5 * 0.8);
  // The panel is a layer composited at 0.5; inside it the label is painted at its own 0.8.
  EXPECT_TRUE(t.last.step("panel")->layered);
  EXPECT_EQ(t.last.step("panel")->alpha, 0.5);
  EXPECT_TRUE(label->inLayer);
  EXPECT_FALSE(label->layered);
  EXPECT_DOUBLE_EQ(label->alpha, 0.8);
  EXPECT_DOUBLE_EQ(label->contentAlpha(), 0.8);
}

TEST(VisibleWalk, AnAreaCullsWhatClipsOrPlacesOutsideIt) {
  struct Case {
    std::string what;
    std::function<void(Tree&)> change;
    Trail withArea;  // the walk of the screen
  };
  const Trail whole{"+stage", "+panel", "+back", "-back",  "+row",
                    "+label", "-label", "-row",  "-panel", "-stage"};
  const Trail noRow{"+stage", "+panel", "+back", "-back", "-panel", "-stage"};
  const Trail noLabel{"+stage", "+panel", "+back", "-back", "+row", "-row", "-panel", "-stage"};
  const std::vector<Case> cases{
      {"as it is", [](Tree&) {}, whole},
      {"hidden", [](Tree& t) { t.row->setVisible(false); }, noRow},
      {"alpha 0", [](Tree& t) { t.row->setAlpha(0); }, noRow},
      {"clipped away",
       [](Tree& t) {
         t.row->setClip(Bounds{-10, -200, 10, -190});
       },
       noRow},
      {"scaled to nothing", [](Tree& t) { t.row->setXScale(0); }, noRow},
      {"leaf off the area", [](Tree& t) { t.label->setX(900); }, noLabel},
      // A group's own place says nothing: what is in it decides.
      {"group off the area, its leaf back on it",
       [](Tree& t) {
         t.row->setX(900);
         t.label->setX(-900);
       },
       whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t;
    c.change(t);
    engine::WalkOptions screen;
    screen.area = Bounds{0, 0, 320, 480};
    EXPECT_EQ(t.walk(screen), c.withArea);
    // Without an area only what is hidden is left out.
    const bool hidden = !t.row->isVisible() || t.row->alpha() <= 0;
    EXPECT_EQ(t.walk({}), hidden ? noRow : whole);
  }
}

TEST(VisibleWalk, ClipsNarrowTheCullAndHiddenHitTestableObjectsAreWalkedOnlyWhenAsked) {
  Tree t;
  t.row->setClip(Bounds{-3, -1, 3, 1});  // in the row: 2 points a unit in content points
  engine::WalkOptions screen;
  screen.area = Bounds{0, 0, 320, 480};
  t.walk(screen);
  const Bounds c = t.last.step("label")->cull;
  EXPECT_EQ(c.xMin, 100 - 6);
  EXPECT_EQ(c.xMax, 100 + 6);
  EXPECT_EQ(c.yMin, 50 + 2 * 29);
  EXPECT_EQ(c.yMax, 50 + 2 * 31);

  t.row->setVisible(false);
  t.row->setHitTestable(true);
  EXPECT_EQ(t.walk({}), (Trail{"+stage", "+panel", "+back", "-back", "-panel", "-stage"}));
  engine::WalkOptions hits;
  hits.hitTestable = true;
  EXPECT_EQ(t.walk(hits), (Trail{"+stage", "+panel", "+back", "-back", "+row", "+label", "-label",
                                 "-row", "-panel", "-stage"}));
}

}  // namespace
