#pragma once
// The feed's shared state: the current feed, the page the main scene shows when it is built, and
// the flag a quiet refresh raises for the main scene's resume poll. The app owns one; the feed
// service writes it, and the scene manager refers to it for the scenes, so it outlives every
// scene.

#include <optional>

#include "records/story/Story.h"

namespace brevio {

// The page the main scene shows when it is built: the category menu ("brevio"), the Favourites
// list ("favs"), Preferences ("pref") or About ("about"). A tablet knows only the first two and
// shows its side menu alone for the others.
enum class ShowPage { Brevio, Favs, Pref, About };

struct FeedState {
  std::optional<StoryFeed> infoArray;  // nullopt: "none"
  ShowPage showPage = ShowPage::Brevio;
  bool resumeActive = false;
};

}  // namespace brevio
