// The order Tab walks a screen's controls in: region by region, each in reading order of what is
// seen of it, a region standing wholly beside another to its left coming first. Each case is a
// small tree of plain rectangles that act on a tap, laid out as a screen is.

#include "engine/focus/FocusOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/focus/FocusRing.h"
#include "support/TestEngine.h"

namespace {

struct Control {
  const char* name;
  double x, y, w, h;
};

struct Container {
  const char* name;
  std::vector<Control> controls;
  // A clip of the container's own (x, y, w, h), as a table has; w 0: none.
  double clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct Case {
  const char* what;
  int wrappers;  // groups between the stage and the screen's containers
  std::vector<Container> containers;
  std::vector<std::string> order;
};

const Case kCases[] = {
    {"a side bar beside a list: all of the bar, its lowest button too, before the list",
     0,
     {{"side",
       {{"reload", 80, 5, 15, 15},
        {"menu1", 0, 40, 100, 30},
        {"menu2", 0, 80, 100, 30},
        {"settings", 10, 440, 30, 30}}},
      {"list",
       {{"row1", 120, 30, 200, 40}, {"row2", 120, 70, 200, 40}, {"row3", 120, 110, 200, 40}}}},
     {"reload", "menu1", "menu2", "settings", "row1", "row2", "row3"}},
    {"the same under the groups a scene manager wraps a screen in",
     3,
     {{"side", {{"menu1", 0, 40, 100, 30}, {"settings", 10, 440, 30, 30}}},
      {"list", {{"row1", 120, 30, 200, 40}, {"row2", 120, 70, 200, 40}}}},
     {"menu1", "settings", "row1", "row2"}},
    {"a header over the list, both beside the side bar: the bar, the header, the list",
     0,
     {{"side",
       {{"reload", 80, 5, 15, 15}, {"menu1", 0, 40, 100, 30}, {"settings", 10, 440, 30, 30}}},
      {"header", {{"back", 120, 0, 40, 20}, {"star", 280, 0, 20, 20}}},
      {"list", {{"row1", 120, 30, 200, 40}, {"row2", 120, 70, 200, 40}}}},
     {"reload", "menu1", "settings", "back", "star", "row1", "row2"}},
    {"stacked regions (a phone's title button, list and tab bar) keep reading order",
     0,
     {{"title", {{"reload", 280, 5, 30, 30}}},
      {"list", {{"row1", 0, 40, 320, 50}, {"row2", 0, 90, 320, 50}}},
      {"tabs", {{"tab1", 0, 430, 80, 50}, {"tab2", 80, 430, 80, 50}}}},
     {"reload", "row1", "row2", "tab1", "tab2"}},
    {"one container: plain reading order, left to right on a line",
     0,
     {{"page", {{"right", 200, 10, 50, 20}, {"left", 10, 10, 50, 20}, {"below", 10, 40, 50, 20}}}},
     {"left", "right", "below"}},
    {"buttons of different heights centred on one title bar read left to right",
     0,
     {{"title", {{"star", 280, 4.5, 30, 30}, {"back", 10, 5, 36, 29}, {"title", 120, 8, 60, 24}}},
      {"list", {{"row1", 0, 40, 320, 50}}}},
     {"back", "title", "star", "row1"}},
    {"a row scrolled up under its table's top edge reads where its seen part begins",
     0,
     {{"title", {{"back", 10, 40, 40, 20}}},
      {"table", {{"row1", 0, 30, 320, 50}, {"row2", 0, 80, 320, 50}}, 0, 70, 320, 300}},
     {"back", "row1", "row2"}},
};

// The controls of `c` on a phone's screen, in the order Tab walks them.
std::vector<std::string> walk(const Case& c) {
  testsupport::TestEngine app{"phone"};
  auto& display = app->display();
  engine::GroupPtr screen = display.newGroup();
  for (int i = 0; i < c.wrappers; ++i) screen = display.newGroup(screen.get());
  for (const Container& k : c.containers) {
    auto group = display.newGroup(screen.get());
    group->name = k.name;
    if (k.clipW > 0) {
      group->setClip(engine::Bounds{k.clipX, k.clipY, k.clipX + k.clipW, k.clipY + k.clipH});
    }
    for (const Control& ctl : k.controls) {
      auto r = display.newRect(group.get(), ctl.w, ctl.h, {0.5, 0.5, 0.5, 1});
      r->setAnchor(0, 0);
      r->setPosition(ctl.x, ctl.y);
      r->name = ctl.name;
      r->addTapListener([](const engine::TapEvent&) { return true; });
    }
  }
  engine::FocusRing focus(*app);
  std::vector<std::string> walked;
  for (const engine::Found& f : focus.targets()) walked.push_back(f.object->name);
  return walked;
}

TEST(FocusOrder, TabWalksTheRegionsOfAScreenInTurn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(walk(c), c.order);
  }
}

}  // namespace
