#include "views/calendar/NoticeMarkers.h"

#include "views/main_screen/PhoneRows.h"

namespace brevio {

namespace {

bool hasPostcode(const std::optional<std::string>& postcode) {
  if (!postcode || *postcode == "none") return false;
  return postcode->find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

std::vector<NoticeMarker> noticeMarkers(const CategoryList& notices) {
  std::vector<NoticeMarker> markers;
  for (const ListEntry& entry : notices) {
    if (!entry.story || entry.story->category != "f") continue;
    const Story& story = *entry.story;
    if (!hasPostcode(story.postcode)) continue;
    markers.push_back(NoticeMarker{std::string(*story.postcode) + ", UK", storyRowTitle(story.title)});
  }
  return markers;
}

}  // namespace brevio
