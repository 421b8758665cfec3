#pragma once
// The texts the share menu sends, the query encoding of the Twitter web intent page and the
// choice between the system Twitter composer and that page.

#include <string>
#include <string_view>

namespace brevio {

// The choice alert.
inline constexpr std::string_view kShareAlertTitle = "Share Story";
inline constexpr std::string_view kShareAlertMessage = "Select your sharing method";
inline constexpr std::string_view kShareFacebookButton = "Facebook";
inline constexpr std::string_view kShareTwitterButton = "Twitter";
inline constexpr std::string_view kShareEmailButton = "Email";
inline constexpr std::string_view kShareCancelButton = "Cancel";

// The Facebook outcomes.
inline constexpr std::string_view kFacebookErrorTitle = "Alert";
inline constexpr std::string_view kFacebookErrorMessage =
    "We're sorry, but something went wrong... please try again soon.";
inline constexpr std::string_view kFacebookSharedTitle = "Item Shared!";
inline constexpr std::string_view kFacebookSharedMessage =
    "The item was posted successfully to Facebook!";
inline constexpr std::string_view kShareOkButton = "OK";
inline constexpr std::string_view kFacebookPermission = "publish_stream";
inline constexpr std::string_view kFacebookFeedPath = "me/feed";

// What the detail view hands to the share menu, with apostrophes already restored.
struct SharedStory {
  std::string title;
  std::string url;      // the story's page on the maker's site
  std::string text;     // the body as shown
  std::string heading;  // the heading as shown, with its two line breaks
};

// "'" + title + "' - " + url + " via the Velmora brevio app.", every "#" as an apostrophe.
[[nodiscard]] std::string facebookMessage(std::string_view title, std::string_view url);
// "'" + title + "' - " + url + " - via the @velmora brevio app!", every "#" as an apostrophe.
[[nodiscard]] std::string twitterMessage(std::string_view title, std::string_view url);
// "Velmora Brevio Post: " + heading, the heading as given.
[[nodiscard]] std::string emailSubject(std::string_view heading);
// The mail's body: the opening sentence, heading, text, the signature and the web address.
[[nodiscard]] std::string emailBody(const SharedStory& story);

// The message for the intent page's query: "&", "=", "+" and the control bytes 0-31 and 127 as
// "%" and two upper-case hex digits, then every space as "+"; everything else as it is.
[[nodiscard]] std::string twitterQueryEncode(std::string_view message);
// intentPage + "?text=" + the encoded message.
[[nodiscard]] std::string twitterIntentAddress(std::string_view intentPage,
                                               std::string_view message);

enum class TwitterRoute { SystemComposer, WebIntentPopup };

// The system composer on a platform other than "Android" whose version text begins with a
// digit of 5 or more ("6.1"); the web page otherwise ("4.3", "10.2", "", any Android).
[[nodiscard]] TwitterRoute twitterRoute(std::string_view platformName,
                                        std::string_view platformVersion);

}  // namespace brevio
