#pragma once
// The feed's shared state: the current feed, the page the main scene shows when it is built, and
// the flag a quiet refresh raises for the main scene's resume poll. The app owns one; the feed
// service writes it, and the scene manager refers to it for the scenes, so it outlives every
// scene.

#include <optional>
#include <string>

#include "records/story/Story.h"

namespace brevio {

struct FeedState {
  std::optional<StoryFeed> infoArray;  // nullopt: "none"
  std::string showPage = "brevio";
  bool resumeActive = false;
};

}  // namespace brevio
