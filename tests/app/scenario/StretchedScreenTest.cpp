// The phone on screens that stretch its 320 x 480 points unevenly (the Nexus 4's 768 x 1280, a
// taller phone's 640 x 1136), beside the even 640 x 960: the boxes of the menu and list titles,
// which shrink with the button scale, still hold whole lines, so no title loses the bottom of
// its letters, and a title longer than its box is cut to the box's whole lines with "...", so no
// slice of a further line peeks in at the box's bottom.

#include <string>
#include <utility>
#include <vector>

#include "PhoneScenario.h"
#include "engine/display/Fonts.h"

namespace scenario {
namespace {

struct Screen {
  const char* name;
  int width, height;
};

class StretchedPhone : public PhoneScenario, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    screen_ = std::pair{GetParam().width, GetParam().height};
    launch();
  }
  // Every shown text named `name` is as high as the lines it shows: all of them, up to `lines`.
  void expectWholeLines(const std::string& name, int maxLines) {
    int seen = 0;
    for (const engine::Found& f : t().finder().textsContaining("")) {
      if (f.object->name != name) continue;
      const auto& text = static_cast<const engine::Text&>(*f.object);
      engine::TextStyle natural = text.style();
      natural.boxHeight = 0;
      engine::TextStyle one = natural;
      one.wrapWidth = 0;
      double w = 0, wrapped = 0, line = 0;
      engine::Fonts::instance().measure(text.text(), natural, &w, &wrapped);
      engine::Fonts::instance().measure("Ag", one, &w, &line);
      const int lines = text.text().size() > 32 ? maxLines : 1;
      EXPECT_GE(text.height() + 1e-6, std::min(wrapped, lines * line))
          << "\"" << text.text() << "\"";
      ++seen;
    }
    EXPECT_GT(seen, 0) << name;
  }
};

TEST_P(StretchedPhone, MenuAndListTitlesKeepWholeLines) {
  expectWholeLines("menuTitle", 2);
  ASSERT_TRUE(tapAndSettle("Jobs & Unpaid Opportunities"));
  expectWholeLines("rowTitle", 2);
}

class StretchedPhoneLongTitles : public StretchedPhone {
 protected:
  void SetUp() override {
    screen_ = std::pair{GetParam().width, GetParam().height};
    launch(R"([
      {"id": "1", "category": "a", "title": ")" +
           std::string(kLongTitle) + R"(",
       "published_date": "today", "expiry_date": "+5d", "regions": "10"},
      {"id": "2", "category": "a", "title": ")" +
           std::string(kWideShortTitle) + R"(",
       "published_date": "today", "expiry_date": "+5d", "regions": "10"},
      {"id": "3", "category": "a", "title": "Artists' Research Fund: small grants",
       "published_date": "today", "expiry_date": "+5d", "regions": "10"}])");
  }
  static constexpr const char* kLongTitle =
      "An Extraordinarily Long Title For A Residency Programme That Goes On And On And On";
  // Not more than 32 bytes, so a one-line box, yet wider than the line.
  static constexpr const char* kWideShortTitle = "WWWWWWWW WWWWWWWW WWWWWWWW WWWW";
};

TEST_P(StretchedPhoneLongTitles, ATitleLongerThanItsBoxIsCutToWholeLines) {
  ASSERT_TRUE(tapAndSettle("Funding, Commissions, Platforms & Calls For Artists"));
  std::vector<std::string> shown;
  for (const engine::Found& f : t().finder().textsContaining("")) {
    if (f.object->name != "rowTitle") continue;
    const auto& text = static_cast<const engine::Text&>(*f.object);
    engine::TextStyle natural = text.style();
    natural.boxHeight = 0;
    double w = 0, wrapped = 0;
    engine::Fonts::instance().measure(text.text(), natural, &w, &wrapped);
    EXPECT_LE(wrapped, text.height() + 1e-6) << "the box cuts \"" << text.text() << "\"";
    shown.push_back(text.text());
  }
  ASSERT_EQ(shown.size(), 3u);
  const auto cutFrom = [](const std::string& got, const std::string& full) {
    return got.size() > 3 && got.size() < full.size() &&
           got.compare(got.size() - 3, 3, "...") == 0 &&
           full.rfind(got.substr(0, got.size() - 3), 0) == 0;
  };
  EXPECT_TRUE(cutFrom(shown[0], kLongTitle)) << shown[0];
  EXPECT_TRUE(cutFrom(shown[1], kWideShortTitle)) << shown[1];
  EXPECT_EQ(shown[2], "Artists' Research Fund: small grants");
}

INSTANTIATE_TEST_SUITE_P(Screens, StretchedPhone,
                         ::testing::Values(Screen{"even", 640, 960}, Screen{"nexus", 768, 1280},
                                           Screen{"tall", 640, 1136}),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Screens, StretchedPhoneLongTitles,
                         ::testing::Values(Screen{"even", 640, 960}, Screen{"nexus", 768, 1280},
                                           Screen{"tall", 640, 1136}, Screen{"wide", 750, 1334}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace scenario
