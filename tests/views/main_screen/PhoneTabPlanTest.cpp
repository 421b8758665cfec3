// The phone tab presses: for every page and depth, what leaves, which way, and what comes in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/main_screen/PhoneTabPlan.h"

namespace brevio {
namespace {

using What = TabExit::What;
using Builder = TabEntry::Builder;

struct Case {
  const char* what;
  PhonePage page;
  BrevioDepth depth;
  int aboutDepth;
  const char* tab;
  What exit;
  double dx;
  Builder entry;
  Direction direction;
  PhonePage after;
};

constexpr double R = 320, L = -320;
constexpr auto B = PhonePage::Brevio, P = PhonePage::Pref, A = PhonePage::About;

const std::vector<Case> kCases = {
    {"menu, own tab", B, BrevioDepth::Menu, 1, "brevio", What::Nothing, 0, Builder::Nothing,
     Direction::InPlace, B},
    {"menu to prefs", B, BrevioDepth::Menu, 1, "pref", What::Menu, L, Builder::Pref,
     Direction::Right, P},
    {"menu to about", B, BrevioDepth::Menu, 1, "about", What::Menu, L, Builder::About,
     Direction::Right, A},
    {"list, own tab", B, BrevioDepth::List, 1, "brevio", What::BrevioViews, R, Builder::HomeMenu,
     Direction::Left, B},
    {"detail to prefs", B, BrevioDepth::Detail, 1, "pref", What::BrevioViews, L, Builder::Pref,
     Direction::Right, P},
    {"day list, own tab", B, BrevioDepth::Month2, 1, "brevio", What::BrevioViews, R,
     Builder::HomeMenu, Direction::Left, B},
    {"map to about", B, BrevioDepth::Maps, 1, "about", What::BrevioViews, L, Builder::About,
     Direction::Right, A},
    {"prefs, own tab", P, BrevioDepth::Menu, 1, "pref", What::Nothing, 0, Builder::Nothing,
     Direction::InPlace, P},
    {"prefs to brevio", P, BrevioDepth::List, 1, "brevio", What::PrefContent, R, Builder::HomeMenu,
     Direction::Left, B},
    {"prefs to about", P, BrevioDepth::Menu, 1, "about", What::PrefContent, L, Builder::About,
     Direction::Right, A},
    {"about, own tab", A, BrevioDepth::Menu, 1, "about", What::Nothing, 0, Builder::Nothing,
     Direction::InPlace, A},
    {"about to prefs", A, BrevioDepth::Menu, 1, "pref", What::AboutContent, R, Builder::Pref,
     Direction::Left, P},
    {"about to brevio", A, BrevioDepth::Menu, 1, "brevio", What::AboutContent, R, Builder::HomeMenu,
     Direction::Left, B},
    {"news list, own tab", A, BrevioDepth::Menu, 2, "about", What::NewsList, R, Builder::About,
     Direction::Left, A},
    {"article to prefs", A, BrevioDepth::Menu, 3, "pref", What::Article, R, Builder::Pref,
     Direction::Left, P},
};

TEST(PhoneTabPlan, ExitAndEntryFollowTheOrderOfTheTabs) {
  for (const Case& c : kCases) {
    const TabPlan plan = planTabPress(c.page, c.depth, c.aboutDepth, c.tab);
    EXPECT_FALSE(plan.openPost) << c.what;
    EXPECT_EQ(plan.exit.what, c.exit) << c.what;
    EXPECT_EQ(plan.exit.dx, c.dx) << c.what;
    EXPECT_EQ(plan.entry.builder, c.entry) << c.what;
    if (c.entry != Builder::Nothing) {
      EXPECT_EQ(plan.entry.direction, c.direction) << c.what;
    }
    EXPECT_EQ(plan.page, c.after) << c.what;
  }
}

TEST(PhoneTabPlan, LeavingThePreferencesByATabSavesItsRegions) {
  EXPECT_TRUE(planTabPress(P, BrevioDepth::Menu, 1, "brevio").exit.saveRegions);
  EXPECT_TRUE(planTabPress(P, BrevioDepth::Menu, 1, "about").exit.saveRegions);
  EXPECT_FALSE(planTabPress(B, BrevioDepth::List, 1, "about").exit.saveRegions);
}

TEST(PhoneTabPlan, PostOpensItsOverlayAndChangesNothingElse) {
  for (PhonePage page : {B, P, A}) {
    const TabPlan plan = planTabPress(page, BrevioDepth::Detail, 2, "post");
    EXPECT_TRUE(plan.openPost);
    EXPECT_EQ(plan.saveRegionsQuietly, page == P);
    EXPECT_EQ(plan.exit.what, What::Nothing);
    EXPECT_EQ(plan.entry.builder, Builder::Nothing);
    EXPECT_EQ(plan.page, page);
  }
  EXPECT_EQ(planTabPress(B, BrevioDepth::List, 1, "bogus").exit.what, What::Nothing);
}

}  // namespace
}  // namespace brevio
