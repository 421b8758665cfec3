#pragma once
// The share menu behind the detail view's share row: a choice alert, then a Facebook post, a
// Twitter composer (the system's or the web intent page) or the system mail composer.

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "rules/share/ShareMessages.h"

namespace brevio {

// The settings the share menu reads, copied from the app's settings by the caller.
struct ShareSettings {
  std::string facebookAppId;
  std::string facebookGraphHost;                   // "https://graph.facebook.com"
  std::optional<std::string> facebookAccessToken;  // a secret; never shown or logged
  std::string twitterIntentPage;                   // ".../intent/tweet"
  std::string boldFont = "HelveticaNeue-Bold";     // the popup's texts
};

// What the share menu works with: the engine, the app's HTTP client and the settings. The
// references must outlive every share that is under way.
struct ShareServices {
  engine::Engine& engine;
  engine::Http& http;
  ShareSettings settings;
  engine::Group* popupParent = nullptr;  // where the Twitter popup goes; the stage when null
};

// Shows the choice alert and shares the story the way the user picks.
void shareStory(const ShareServices& services, const SharedStory& story);

// The single ways, as the choice alert runs them.

// Logs in with the application id and posts the Facebook message to "me/feed"; the outcome
// ends in "Item Shared!", in the error alert, or in silence.
void shareOnFacebook(const ShareServices& services, const SharedStory& story);
// The system composer or the web intent popup, by the device's platform and version.
void shareOnTwitter(const ShareServices& services, const SharedStory& story);
// The system mail composer with the subject and body and no recipient.
void shareByEmail(const ShareServices& services, const SharedStory& story);

}  // namespace brevio
