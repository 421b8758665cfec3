// The share menu driven headless: the choice alert, e-mail, the Twitter composer and the web
// intent popup, read back from the platform log and the display.

#include <gtest/gtest.h>

#include "ShareFixture.h"
#include "engine/display/Group.h"
#include "rules/share/ShareMessages.h"
#include "views/share/TwitterPopup.h"

namespace {

using sharetest::field;
using sharetest::profile;
using sharetest::ShareEngine;

const engine::DeviceProfile kPhone = profile("iPhone", "iPhone OS", "6.1");

TEST(ShareMenu, AsksHowToShare) {
  ShareEngine e(kPhone);
  brevio::shareStory(e.services(), sharetest::sampleStory());
  const engine::Alert* alert = e.native().topAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Share Story");
  EXPECT_EQ(alert->message, "Select your sharing method");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Facebook", "Twitter", "Email", "Cancel"}));
}

TEST(ShareMenu, CancelDoesNothing) {
  ShareEngine e(kPhone);
  e.choose("Cancel");
  e.tester().pump(engine::Ms{500});
  EXPECT_EQ(e.native().topAlert(), nullptr);
  EXPECT_TRUE(e.requests("mailComposer").empty());
  EXPECT_TRUE(e.requests("socialComposer").empty());
  EXPECT_TRUE(e.requests("webPopup").empty());
  EXPECT_EQ(e.engine().display().stage()->numChildren(), 0u);
}

TEST(ShareMenu, EmailOpensTheComposerWithoutRecipient) {
  ShareEngine e(kPhone);
  e.choose("Email");
  const auto mails = e.requests("mailComposer");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(field(mails[0], "to"), "");
  EXPECT_EQ(field(mails[0], "subject"), "Velmora Brevio Post: Tom's open call & fund\n\n");
  EXPECT_EQ(field(mails[0], "body"),
            "I thought you'd be interested in this post from Velmora's brevio. \n\n"
            "Tom's open call & fund\n\n\n\nIt's open.\n\nFrom Velmora's brevio\n"
            "Get web version: http://velmora.example/brevio/post/12");
}

TEST(ShareMenu, TwitterComposerOnNewerSystems) {
  for (const std::string version : {"6.1", "5.0", "7"}) {
    SCOPED_TRACE(version);
    ShareEngine e(profile("iPhone", "iPhone OS", version));
    e.choose("Twitter");
    const auto composers = e.requests("socialComposer");
    ASSERT_EQ(composers.size(), 1u);
    EXPECT_EQ(field(composers[0], "service"), "twitter");
    EXPECT_EQ(field(composers[0], "message"),
              "'Tom's Open Call & Fund' - http://velmora.example/brevio/post/12 - via the "
              "@velmora brevio app!");
    EXPECT_TRUE(e.requests("webPopup").empty());
  }
}

struct PopupCase {
  engine::DeviceProfile device;
  std::vector<double> bounds;  // x, y, width, height of the web page
  double backdropY;
  double backdropHeight;
};

TEST(ShareMenu, TwitterWebPopupOnAndroidOlderAndTenthVersions) {
  const std::vector<PopupCase> cases = {
      {profile("Nexus 4", "Android", "6.1"), {0, 20, 320, 410}, 0, 480},
      {profile("iPhone", "iPhone OS", "4.3"), {0, 20, 320, 410}, 0, 480},
      {profile("iPhone", "iPhone OS", "10.2"), {0, 20, 320, 410}, 0, 480},
      {profile("iPad", "iPhone OS", "4.3"), {0, -20, 480, 340}, -20, 360},
      // The iPad3's content fills its screen, so the popup does too.
      {profile("iPad3", "iPhone OS", "10.2"), {0, 0, 480, 300}, 0, 320},
      {profile("iPad", "Android", "6.1"), {0, -20, 480, 340}, -20, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.model + " " + c.device.platform + " " + c.device.platformVersion);
    ShareEngine e(c.device);
    e.choose("Twitter");
    EXPECT_TRUE(e.requests("socialComposer").empty());
    const auto popups = e.requests("webPopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(field(popups[0], "url"),
              "https://twitter.example/intent/tweet?text='Tom's+Open+Call+%26+Fund'+-+"
              "http://velmora.example/brevio/post/12+-+via+the+@velmora+brevio+app!");
    EXPECT_EQ(sharetest::bounds(popups[0]), c.bounds);

    // The backdrop, bar and texts lie on top of everything else.
    const auto& stage = e.engine().display().stage();
    ASSERT_EQ(stage->numChildren(), 1u);
    auto* popup = dynamic_cast<engine::Group*>(stage->child(0).get());
    ASSERT_NE(popup, nullptr);
    const engine::Bounds backdrop = popup->child(0)->contentBounds();
    EXPECT_DOUBLE_EQ(backdrop.yMin, c.backdropY);
    EXPECT_DOUBLE_EQ(backdrop.height(), c.backdropHeight);
    EXPECT_DOUBLE_EQ(popup->child(0)->alpha(), 180.0 / 255.0);
    EXPECT_TRUE(e.tester().shows("Click to Close"));
  }
}

TEST(ShareMenu, TheTabletPopupCoversTheWholeScreenFromAFittedRoot) {
  // The tablet scene puts the popup into its root, which on an iPad3 is fitted into the screen
  // with square points: scaled by 0.889 in height, its frame of -20 to 340 lying over the
  // screen's 0 to 320. The popup still covers the whole screen, and nothing beneath it is live.
  struct RootCase {
    const char* model;
    double yScale, y;
  };
  for (const RootCase c : {RootCase{"iPad", 1, 0}, RootCase{"iPad3", 0.8 / 0.9, 160.0 / 9}}) {
    SCOPED_TRACE(c.model);
    ShareEngine e(profile(c.model, "iPhone OS", "4.3"));
    const engine::ContentMetrics& m = e.engine().display().metrics();
    const engine::Bounds screen{m.screenOriginX(), m.screenOriginY(),
                                m.screenOriginX() + m.actualContentWidth(),
                                m.screenOriginY() + m.actualContentHeight()};
    auto root = e.engine().display().newGroup();
    root->setYScale(c.yScale);
    root->setY(c.y);
    int touchesBelow = 0;
    auto below = e.engine().display().newRect(root.get(), 480, 360);
    below->setAnchorX(0);
    below->setAnchorY(0);
    below->setY(-20);
    below->addTouchListener([&](const engine::TouchEvent&) {
      ++touchesBelow;
      return true;
    });
    auto layer = e.engine().display().newGroup(root.get());
    e.setPopupParent(layer.get());
    e.choose("Twitter");

    auto* popup = dynamic_cast<engine::Group*>(layer->child(0).get());
    ASSERT_NE(popup, nullptr);
    const engine::Bounds backdrop = popup->child(0)->contentBounds();
    EXPECT_NEAR(backdrop.yMin, screen.yMin, 1e-9);
    EXPECT_NEAR(backdrop.yMax, screen.yMax, 1e-9);
    EXPECT_NEAR(backdrop.xMin, screen.xMin, 1e-9);
    EXPECT_NEAR(backdrop.xMax, screen.xMax, 1e-9);
    const auto page = sharetest::bounds(e.requests("webPopup").at(0));
    ASSERT_EQ(page.size(), 4u);  // as the platform log writes them, to a thousandth
    EXPECT_NEAR(page[1], screen.yMin, 1e-3) << "the page starts at the screen's top";
    const engine::Bounds bar = popup->child(2)->contentBounds();
    EXPECT_NEAR(bar.yMax, screen.yMax, 1e-9) << "the close bar ends at the screen's bottom";
    EXPECT_NEAR(page[1] + page[3], bar.yMin, 1e-3) << "the page ends on the close bar";

    e.tester().tapAt(240, screen.yMin + 2);
    EXPECT_EQ(touchesBelow, 0) << "the screen's top edge is covered";
    EXPECT_TRUE(e.native().webPopup().has_value());
    e.tester().tapAt(240, screen.yMax - 2);
    EXPECT_EQ(touchesBelow, 0) << "the screen's bottom edge is the close bar";
    EXPECT_FALSE(e.native().webPopup().has_value());
    root->removeSelf();
  }
}

TEST(ShareMenu, TabletTextsAreMadeAtTwiceTheirSize) {
  for (const bool tablet : {false, true}) {
    SCOPED_TRACE(tablet);
    ShareEngine e(tablet ? profile("iPad", "Android", "1") : profile("iPhone", "Android", "1"));
    e.choose("Twitter");
    const auto& popup = *static_cast<engine::Group*>(e.engine().display().stage()->child(0).get());
    bool sawLabel = false;
    for (const auto& child : popup.children()) {
      auto* text = dynamic_cast<engine::Text*>(child.get());
      if (!text) continue;
      const bool isLabel = text->text() == "Click to Close";
      sawLabel = sawLabel || isLabel;
      const double shown = isLabel ? (tablet ? 8 : 17) : (tablet ? 8 : 16);
      EXPECT_DOUBLE_EQ(text->style().size * text->xScale(), shown) << text->text();
      EXPECT_EQ(text->style().font, "HelveticaNeue-Bold");
      if (!isLabel) {
        EXPECT_EQ(text->text(), brevio::twitterPopupHelpText());
      }
    }
    EXPECT_TRUE(sawLabel);
  }
}

TEST(ShareMenu, TheBackdropSwallowsTouchesAndTheBarCloses) {
  ShareEngine e(profile("Nexus 4", "Android", "4.2"));
  int touchesBelow = 0;
  auto below = e.engine().display().newRect(nullptr, 320, 480);
  below->setAnchor(0, 0);
  below->addTouchListener([&](const engine::TouchEvent&) {
    ++touchesBelow;
    return true;
  });
  e.choose("Twitter");
  ASSERT_TRUE(e.native().webPopup().has_value());

  e.tester().tapAt(160, 200);  // on the backdrop, beside the page
  EXPECT_EQ(touchesBelow, 0);
  EXPECT_TRUE(e.native().webPopup().has_value());

  ASSERT_TRUE(e.tester().tap("Click to Close"));
  EXPECT_FALSE(e.native().webPopup().has_value());
  EXPECT_EQ(e.requests("webPopupClosed").size(), 1u);
  EXPECT_FALSE(e.tester().shows("Click to Close"));
  ASSERT_EQ(e.engine().display().stage()->numChildren(), 1u);  // only the rect below is left

  e.tester().tapAt(160, 200);
  EXPECT_GT(touchesBelow, 0);
}

TEST(ShareMenu, EachPopupClosesOnItsOwn) {
  ShareEngine e(profile("Nexus 4", "Android", "4.2"));
  e.choose("Twitter");
  e.choose("Twitter");  // a second one over the first
  EXPECT_EQ(e.requests("webPopup").size(), 2u);
  // Only the top one's button is seen; closing it shows the one beneath.
  EXPECT_EQ(e.tester().finder().texts("Click to Close").size(), 1u);
  ASSERT_TRUE(e.tester().tap("Click to Close"));
  EXPECT_TRUE(e.tester().shows("Click to Close"));
  EXPECT_EQ(e.requests("webPopupClosed").size(), 1u);
}

}  // namespace
