#include "views/stories/DetailActions.h"

#include <string>
#include <vector>

#include "views/share/ShareStory.h"
#include "rules/stories/Favourites.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

bool starStory(const ViewContext& app, const Story& story, const DetailTexts& texts) {
  if (!texts.favouritesKey) return false;
  app.playTap();
  const FavouriteToggle toggled =
      toggleFavourite(app.engine().files(), story, *texts.favouritesKey);
  std::vector<std::string> buttons(toggled.alert.buttons.begin(), toggled.alert.buttons.end());
  app.engine().native().showAlert(std::string(toggled.alert.title),
                                  std::string(toggled.alert.message), std::move(buttons), {});
  return toggled.isFavourite;
}

void emailContact(const ViewContext& app, const DetailTexts& texts) {
  if (!texts.emailAddress) return;
  app.engine().native().showMailComposer(*texts.emailAddress, texts.emailSubject, "", false);
}

void callContact(const ViewContext& app, const DetailTexts& texts, bool tablet) {
  if (!texts.phoneNumber) return;
  auto& native = app.engine().native();
  if (tablet) {
    native.showAlert(std::string(kCallAlertTitle), std::string(kTabletCallMessage),
                     {std::string(kCallAlertOk)}, {});
    return;
  }
  const std::string tel = texts.telAddress;
  native.showAlert(std::string(kCallAlertTitle), texts.callPrompt,
                   {std::string(kCallAlertOk), std::string(kCallAlertCancel)},
                   [&native, tel](int answer) {
                     if (answer == 0) native.openUrl(tel);
                   });
}

void openContactSite(const ViewContext& app, const DetailTexts& texts) {
  if (!texts.webAddress) return;
  app.engine().native().openUrl(texts.webOpenAddress);
}

void shareDetail(const ViewContext& app, const DetailTexts& texts, engine::Group* popupParent) {
  app.playTap();
  const Settings& settings = app.settings();
  ShareServices services{app.engine(), app.http(), ShareSettings{}, popupParent};
  services.settings.facebookAppId = settings.facebookAppId;
  services.settings.facebookGraphHost = settings.facebookGraphHost;
  services.settings.facebookAccessToken = settings.facebookAccessToken;
  services.settings.twitterIntentPage = settings.twitterIntentPage;
  services.settings.boldFont = app.globals().bold;
  shareStory(services,
             SharedStory{texts.plainTitle, texts.pageAddress, texts.bodyText, texts.heading});
}

}  // namespace brevio
