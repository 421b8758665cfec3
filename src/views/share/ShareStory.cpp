#include "views/share/ShareStory.h"

#include <memory>
#include <vector>

#include "engine/json/Json.h"
#include "engine/social/Facebook.h"
#include "records/common/DeviceClass.h"
#include "views/share/TwitterPopup.h"

namespace brevio {

namespace {

enum ShareChoice { kFacebook = 0, kTwitter = 1, kEmail = 2, kCancel = 3 };

void showOkAlert(engine::Native& native, std::string_view title, std::string_view message) {
  native.showAlert(std::string(title), std::string(message), {std::string(kShareOkButton)}, {});
}

// Graph replies that carry "error" at the top are failures the user is not told of; anything
// else, a reply that is not JSON included, counts as posted.
bool graphReplyReportsError(const std::string& body) {
  const auto decoded = engine::decodeJson(body);
  return decoded.value && decoded.value->asObject() && decoded.value->find("error") != nullptr;
}

}  // namespace

void shareOnFacebook(const ShareServices& services, const SharedStory& story) {
  engine::Engine& engine = services.engine;
  auto facebook =
      engine::Facebook::create(engine.runtime(), services.http,
                               engine::FacebookConfig{services.settings.facebookGraphHost,
                                                      services.settings.facebookAccessToken});
  // The listener lives in the session; a weak handle keeps the two from owning each other.
  std::weak_ptr<engine::Facebook> session = facebook;
  engine::Native& native = engine.native();
  const std::string message = facebookMessage(story.title, story.url);
  facebook->login(services.settings.facebookAppId,
                  [session, &native, message](const engine::FacebookEvent& event) {
                    if (event.isError) {
                      showOkAlert(native, kFacebookErrorTitle, kFacebookErrorMessage);
                      return;
                    }
                    if (event.type == engine::FacebookEventType::Session) {
                      if (event.phase != "login") return;
                      if (auto fb = session.lock()) {
                        fb->request(std::string(kFacebookFeedPath), "POST", {{"message", message}});
                      }
                      return;
                    }
                    if (!graphReplyReportsError(event.response)) {
                      showOkAlert(native, kFacebookSharedTitle, kFacebookSharedMessage);
                    }
                  },
                  {std::string(kFacebookPermission)});
}

void shareOnTwitter(const ShareServices& services, const SharedStory& story) {
  engine::Engine& engine = services.engine;
  const engine::DeviceProfile& device = engine.device();
  const std::string message = twitterMessage(story.title, story.url);
  if (twitterRoute(device.platform, device.platformVersion) == TwitterRoute::SystemComposer) {
    // On a desktop, which has no such composer, the window opens the web intent page instead.
    engine.native().showSocialComposer(
        "twitter", message, "", twitterIntentAddress(services.settings.twitterIntentPage, message));
    return;
  }
  showTwitterPopup(engine, twitterIntentAddress(services.settings.twitterIntentPage, message),
                   isTabletModel(device.model), services.settings.boldFont, services.popupParent);
}

void shareByEmail(const ShareServices& services, const SharedStory& story) {
  services.engine.native().showMailComposer("", emailSubject(story.heading), emailBody(story),
                                            false);
}

void shareStory(const ShareServices& services, const SharedStory& story) {
  std::vector<std::string> buttons = {
      std::string(kShareFacebookButton), std::string(kShareTwitterButton),
      std::string(kShareEmailButton), std::string(kShareCancelButton)};
  services.engine.native().showAlert(std::string(kShareAlertTitle), std::string(kShareAlertMessage),
                                     std::move(buttons), [services, story](int choice) {
                                       switch (choice) {
                                         case kFacebook:
                                           shareOnFacebook(services, story);
                                           break;
                                         case kTwitter:
                                           shareOnTwitter(services, story);
                                           break;
                                         case kEmail:
                                           shareByEmail(services, story);
                                           break;
                                         default:
                                           break;
                                       }
                                     });
}

}  // namespace brevio
