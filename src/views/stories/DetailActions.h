#pragma once
// What the detail view's star, contact rows and share row do, the same on phone and tablet;
// each view only lays out its controls and calls these.

#include "engine/display/Group.h"
#include "records/story/Story.h"
#include "rules/stories/DetailText.h"

namespace brevio {

class ViewContext;

// The star: plays the tap sound, stores or removes the story under the texts' favourites key,
// shows the alert that says which, and returns whether the story is a favourite afterwards.
bool starStory(const ViewContext& app, const Story& story, const DetailTexts& texts);

// The e-mail row: the mail composer to the contact, when there is an address.
void emailContact(const ViewContext& app, const DetailTexts& texts);

// The phone row. A phone asks before it rings; a tablet says that it cannot ring.
void callContact(const ViewContext& app, const DetailTexts& texts, bool tablet);

// The web site row: the contact's site in the system browser.
void openContactSite(const ViewContext& app, const DetailTexts& texts);

// The share row: the tap sound, then the share menu with the story's four texts. The Twitter
// popup goes into `popupParent` (the stage when null).
void shareDetail(const ViewContext& app, const DetailTexts& texts, engine::Group* popupParent);

}  // namespace brevio
