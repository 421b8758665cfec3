// The share texts, the intent page's query encoding, the Twitter route and the popup's sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/share/ShareMessages.h"
#include "views/share/TwitterPopup.h"

namespace {

using brevio::TwitterRoute;

constexpr const char* kUrl = "http://velmora.example/brevio/post/12";

TEST(ShareMessages, FacebookAndTwitterQuoteTheTitle) {
  struct Case {
    std::string title;
    std::string facebook;
    std::string twitter;
  };
  const std::vector<Case> cases = {
      {"Open Call",
       "'Open Call' - http://velmora.example/brevio/post/12 via the Velmora brevio app.",
       "'Open Call' - http://velmora.example/brevio/post/12 - via the @velmora brevio app!"},
      // A "#" anywhere, also one of the title's own, reaches the receiver as an apostrophe.
      {"Tom#s #1 Show#",
       "'Tom's '1 Show'' - http://velmora.example/brevio/post/12 via the Velmora brevio app.",
       "'Tom's '1 Show'' - http://velmora.example/brevio/post/12 - via the @velmora brevio app!"},
      {"", "'' - http://velmora.example/brevio/post/12 via the Velmora brevio app.",
       "'' - http://velmora.example/brevio/post/12 - via the @velmora brevio app!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(brevio::facebookMessage(c.title, kUrl), c.facebook);
    EXPECT_EQ(brevio::twitterMessage(c.title, kUrl), c.twitter);
  }
  // A "#" in the address is turned too: the whole message is.
  EXPECT_EQ(brevio::twitterMessage("A", "http://h/p#x"),
            "'A' - http://h/p'x - via the @velmora brevio app!");
}

TEST(ShareMessages, EmailSubjectAndBodyUseTheTextsAsGiven) {
  const brevio::SharedStory story{"Tom's Show", kUrl, "It's on # Friday.", "Tom's show\n\n"};
  EXPECT_EQ(brevio::emailSubject(story.heading), "Velmora Brevio Post: Tom's show\n\n");
  EXPECT_EQ(brevio::emailBody(story),
            "I thought you'd be interested in this post from Velmora's brevio. \n\n"
            "Tom's show\n\n\n\n"
            "It's on # Friday.\n\n"
            "From Velmora's brevio\n"
            "Get web version: http://velmora.example/brevio/post/12");
  EXPECT_EQ(brevio::emailSubject("No Title\n\n"), "Velmora Brevio Post: No Title\n\n");
}

TEST(ShareMessages, IntentQueryEncoding) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a b", "a+b"},
      {"a&b=c+d", "a%26b%3Dc%2Bd"},
      {"line\nbreak\r\ttab", "line%0Abreak%0D%09tab"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"del\x7f", "del%7F"},
      {"\x1f\x01", "%1F%01"},
      // Left as they are.
      {"'?/:%#@!.,;", "'?/:%#@!.,;"},
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9+\xe2\x82\xac"},
      {"", ""},
      {"  ", "++"},
  };
  for (const auto& [message, encoded] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(brevio::twitterQueryEncode(message), encoded);
  }
  EXPECT_EQ(brevio::twitterIntentAddress("https://twitter.com/intent/tweet", "'A&B' - http://h/p"),
            "https://twitter.com/intent/tweet?text='A%26B'+-+http://h/p");
}

TEST(ShareMessages, TwitterRouteByPlatformAndVersion) {
  struct Case {
    std::string platform;
    std::string version;
    TwitterRoute route;
  };
  const std::vector<Case> cases = {
      {"iPhone OS", "6.1", TwitterRoute::SystemComposer},
      {"iPhone OS", "5.0", TwitterRoute::SystemComposer},
      {"iPhone OS", "9", TwitterRoute::SystemComposer},
      {"iPhone OS", "4.3", TwitterRoute::WebIntentPopup},
      {"iPhone OS", "10.2", TwitterRoute::WebIntentPopup},  // read by its first digit
      {"iPhone OS", "", TwitterRoute::WebIntentPopup},
      {"iPhone OS", "v6", TwitterRoute::WebIntentPopup},
      {"Android", "6.1", TwitterRoute::WebIntentPopup},
      {"Android", "4.2", TwitterRoute::WebIntentPopup},
      {"android", "6.1", TwitterRoute::SystemComposer},  // the name is matched exactly
      {"", "7.0", TwitterRoute::SystemComposer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform + " " + c.version);
    EXPECT_EQ(brevio::twitterRoute(c.platform, c.version), c.route);
  }
}

TEST(TwitterPopupLayout, PhoneAndTabletSizes) {
  const auto phone = brevio::twitterPopupLayout(false, 320, 480, {0, 0, 320, 480});
  EXPECT_EQ(phone.backdrop.xMin, 0);
  EXPECT_EQ(phone.backdrop.yMin, 0);
  EXPECT_EQ(phone.backdrop.width(), 320);
  EXPECT_EQ(phone.backdrop.height(), 480);
  EXPECT_EQ(phone.closeBar.yMin, 430);
  EXPECT_EQ(phone.closeBar.width(), 320);
  EXPECT_EQ(phone.closeBar.height(), 50);
  EXPECT_EQ(phone.webPage.yMin, 20);
  EXPECT_EQ(phone.webPage.width(), 320);
  EXPECT_EQ(phone.webPage.height(), 410);
  EXPECT_EQ(phone.closeLabelSize, 17);
  EXPECT_EQ(phone.helpTextSize, 16);

  // The letterboxed iPad: 20 points of screen above and below the content area.
  const auto tablet = brevio::twitterPopupLayout(true, 480, 320, {0, -20, 480, 340});
  EXPECT_EQ(tablet.backdrop.yMin, -20);
  EXPECT_EQ(tablet.backdrop.width(), 480);
  EXPECT_EQ(tablet.backdrop.height(), 360);
  EXPECT_EQ(tablet.closeBar.yMin, 320);
  EXPECT_EQ(tablet.closeBar.height(), 20);
  EXPECT_EQ(tablet.webPage.yMin, -20);
  EXPECT_EQ(tablet.webPage.width(), 480);
  EXPECT_EQ(tablet.webPage.height(), 340);
  EXPECT_EQ(tablet.closeLabelSize, 8);
  EXPECT_EQ(tablet.helpTextSize, 8);

  // A tablet whose content fills the screen keeps its close bar on the screen.
  const auto filled = brevio::twitterPopupLayout(true, 480, 320, {0, 0, 480, 320});
  EXPECT_EQ(filled.backdrop.yMin, 0);
  EXPECT_EQ(filled.backdrop.height(), 320);
  EXPECT_EQ(filled.closeBar.yMin, 300);
  EXPECT_EQ(filled.closeBar.yMax, 320);
  EXPECT_EQ(filled.webPage.yMin, 0);
  EXPECT_EQ(filled.webPage.height(), 300);

  EXPECT_EQ(brevio::twitterPopupHelpText(),
            "If Twitter does not load, please\ncheck your internet connection\n"
            "               and try again.");
}

}  // namespace
