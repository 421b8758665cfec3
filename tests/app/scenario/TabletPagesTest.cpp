// The tablet's Preferences, Information and Add Post panels against the demo host, on the
// letterboxed and the stretched iPad profiles.

#include "TabletScenario.h"
#include "records/story/CategoryCode.h"
#include "services/storage/RegionFlags.h"

namespace scenario {
namespace {

using testsupport::passed;

class TabletPages : public TabletScenario {
 protected:
  void SetUp() override { launch(); }
  std::string storedFlags() {
    auto f = brevio::readRegionFlags(engine_->files());
    if (!f) return "no row";
    std::string s;
    for (const auto& flag : f->flags) s += flag.empty() ? "_" : flag;
    return s;
  }
  void openPanel(const char* button, const char* title) {
    ASSERT_TRUE(passed(t().tapImage(button)));
    pump(250);
    ASSERT_TRUE(t().shows(title));
  }
  void openPreferences() { openPanel("images/tabIcon1-iPad.png", "Preferences"); }
  int logLines(const std::string& part) const {
    int n = 0;
    for (const auto& l : engine_->native().log()) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST_P(TabletPages, DoneWithoutARegionTapWritesNothing) {
  brevio::RegionFlags odd = brevio::RegionFlags::defaults();
  odd.flags[3] = "yes";
  ASSERT_TRUE(brevio::writeRegionFlags(engine_->files(), odd));
  openPreferences();
  EXPECT_TRUE(t().shows("Turn Sound Off"));
  ASSERT_TRUE(tapAndSettle("Done"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  EXPECT_EQ(storedFlags(), "000yes000001") << "the row was not written";
  EXPECT_EQ(scene()->panel(), nullptr);
}

TEST_P(TabletPages, GreaterLondonThenDoneSavesAsksAndReloads) {
  openPreferences();
  ASSERT_TRUE(passed(t().tap("Greater London")));
  EXPECT_TRUE(scene()->preferencesPanel()->content().changed());
  EXPECT_EQ(storedFlags(), "0000000001") << "nothing is saved before Done";
  ASSERT_TRUE(passed(t().tap("Done")));
  EXPECT_EQ(storedFlags(), "0010000000");
  ASSERT_TRUE(passed(t().expectAlert("Reload News?")));
  pump(250);
  EXPECT_EQ(scene()->panel(), nullptr) << "the panel closed under the prompt";
  const auto* before = scene();
  ASSERT_TRUE(passed(t().answer("OK")));
  EXPECT_TRUE(engine_->native().activityIndicator());
  pump(2000);
  EXPECT_NE(scene(), before);
  EXPECT_FALSE(engine_->native().activityIndicator());
  EXPECT_NE(app().feed().feedUrl().find("/regions/3/limit/500"), std::string::npos);
}

TEST_P(TabletPages, MarkAllRewritesTheSevenLabelsAtOnce) {
  ASSERT_GT(countLabel(brevio::kLatestIndex), 0);
  openPreferences();
  ASSERT_TRUE(passed(t().tap("Mark All")));
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "All your news items has been marked as read.");
  EXPECT_TRUE(t().alert()->buttons.empty()) << "the platform's own button";
  for (int i = brevio::kFundingIndex; i <= brevio::kLatestIndex; ++i) {
    EXPECT_EQ(countLabel(i), 0) << i;
  }
  ASSERT_TRUE(passed(t().answer(engine::Native::kDefaultButton)));
  ASSERT_TRUE(tapAndSettle("Done"));
  EXPECT_TRUE(passed(t().expectNoAlert())) << "Mark All is no region change";
}

TEST_P(TabletPages, InformationFeedbackOpensTheSurveyOnEveryRelease) {
  openPanel("images/tabicon4New-iPad.png", "Information");
  EXPECT_TRUE(t().showsPart("Velmora is based in"));
  const std::string survey =
      "\"request\":\"openURL\",\"url\":\"" + app().config().settings.surveyPage + "\"";
  for (int i = 1; i <= 2; ++i) {
    ASSERT_TRUE(passed(t().tap("Have some feedback?")));
    EXPECT_EQ(logLines(survey), i);
  }
  ASSERT_TRUE(tapAndSettle("Done"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
}

TEST_P(TabletPages, AddPostFadesItsWebViewInAndOutInPlace) {
  ASSERT_TRUE(passed(t().tapImage("images/addPostBtn-iPad.png")));
  ASSERT_EQ(engine_->native().views().size(), 1u);
  const engine::NativeView& web = engine_->native().views().front();
  EXPECT_EQ(web.url, app().config().settings.postFormPage);
  EXPECT_DOUBLE_EQ(web.alpha, 0);
  // The box is seen while the web view over it is still clear; once that is opaque it hides
  // the box's middle.
  const auto boxes = t().finder().images("images/prefsBox2.png");
  ASSERT_EQ(boxes.size(), 1u);
  pump(250);
  // 247 x 246 points centred on the 300 x 320 box, wherever the profile puts the box.
  EXPECT_TRUE(t().finder().images("images/prefsBox2.png").empty());
  const engine::Bounds box = boxes.front().object->contentBounds();
  const engine::Bounds at = engine_->native().views().front().bounds;
  EXPECT_NEAR(at.width() / box.width(), 247.0 / 300, 1e-9);
  EXPECT_NEAR(at.height() / box.height(), 246.0 / 320, 1e-9);
  EXPECT_NEAR(at.xMin + at.width() / 2, box.xMin + box.width() / 2, 1e-9);
  EXPECT_NEAR(at.yMin + at.height() / 2, box.yMin + box.height() / 2, 1e-9);
  ASSERT_TRUE(passed(t().tap("Cancel")));
  pump(300);
  ASSERT_TRUE(engine_->native().views().empty());

  // Once more, for the fade: the web view stands in its place from the start.
  ASSERT_TRUE(passed(t().tapImage("images/addPostBtn-iPad.png")));
  ASSERT_EQ(engine_->native().views().size(), 1u);
  EXPECT_DOUBLE_EQ(engine_->native().views().front().alpha, 0);
  EXPECT_NEAR(engine_->native().views().front().bounds.yMin, at.yMin, 1e-9)
      << "it does not slide with the panel";
  pump(100);
  const double early = engine_->native().views().front().alpha;
  EXPECT_GT(early, 0.9) << "an exponential ease-out is nearly there after 100 ms";
  pump(200);
  EXPECT_DOUBLE_EQ(engine_->native().views().front().alpha, 1);
  EXPECT_TRUE(scene()->postPanelOpen());

  ASSERT_TRUE(passed(t().tap("Cancel")));
  EXPECT_FALSE(scene()->postPanelOpen());
  pump(50);
  ASSERT_EQ(engine_->native().views().size(), 1u);
  const double fading = engine_->native().views().front().alpha;
  EXPECT_GT(fading, 0.9) << "an exponential ease-in barely starts in its first half";
  EXPECT_LT(fading, 1);
  pump(60);
  EXPECT_DOUBLE_EQ(engine_->native().views().front().alpha, 0);
  pump(150);
  EXPECT_TRUE(engine_->native().views().empty()) << "removed at the end of the panel's slide";
  EXPECT_EQ(scene()->addPostPanel(), nullptr);
}

TEST_P(TabletPages, ARebuildUnderAnOpenAddPostPanelTakesItsWebViewAway) {
  openPanel("images/addPostBtn-iPad.png", "Add Post");
  ASSERT_EQ(engine_->native().views().size(), 1u);
  scene()->reloadFeed();
  pump(2000);
  EXPECT_TRUE(engine_->native().views().empty());
  EXPECT_FALSE(scene()->postPanelOpen());
  EXPECT_FALSE(t().shows("Add Post"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletPages, ::testing::Values("tablet", "tablet3"));

}  // namespace
}  // namespace scenario
