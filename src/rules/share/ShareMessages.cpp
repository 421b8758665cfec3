#include "rules/share/ShareMessages.h"

#include "records/story/StoredText.h"

namespace brevio {

namespace {

bool isEncodedInQuery(unsigned char c) {
  return c == '&' || c == '=' || c == '+' || c < 0x20 || c == 0x7F;
}

}  // namespace

std::string facebookMessage(std::string_view title, std::string_view url) {
  std::string message = "'";
  message.append(title).append("' - ").append(url).append(" via the Velmora brevio app.");
  return fromStoreForm(message);
}

std::string twitterMessage(std::string_view title, std::string_view url) {
  std::string message = "'";
  message.append(title).append("' - ").append(url).append(" - via the @velmora brevio app!");
  return fromStoreForm(message);
}

std::string emailSubject(std::string_view heading) {
  return std::string("Velmora Brevio Post: ").append(heading);
}

std::string emailBody(const SharedStory& story) {
  std::string body = "I thought you'd be interested in this post from Velmora's brevio. ";
  body.append("\n\n").append(story.heading);
  body.append("\n\n").append(story.text);
  body.append("\n\n").append("From Velmora's brevio");
  body.append("\n").append("Get web version: ").append(story.url);
  return body;
}

std::string twitterQueryEncode(std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(message.size());
  for (const char ch : message) {
    const auto c = static_cast<unsigned char>(ch);
    if (isEncodedInQuery(c)) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::string twitterIntentAddress(std::string_view intentPage, std::string_view message) {
  return std::string(intentPage).append("?text=").append(twitterQueryEncode(message));
}

TwitterRoute twitterRoute(std::string_view platformName, std::string_view platformVersion) {
  if (platformName == "Android" || platformVersion.empty()) return TwitterRoute::WebIntentPopup;
  const char first = platformVersion.front();
  if (first >= '5' && first <= '9') return TwitterRoute::SystemComposer;
  return TwitterRoute::WebIntentPopup;
}

}  // namespace brevio
