#include "demo_host/ListingOrder.h"

#include <algorithm>

namespace brevio::demo_host {

namespace {

struct Listed {
  engine::JsonObject story;
  bool course = false;
  std::optional<Date> published;
  std::optional<Date> event;
};

// A date comes before no date.
bool sooner(const std::optional<Date>& a, const std::optional<Date>& b) {
  return a && (!b || *a < *b);
}
bool newer(const std::optional<Date>& a, const std::optional<Date>& b) {
  return a && (!b || *a > *b);
}

bool listedBefore(const Listed& a, const Listed& b) {
  if (a.course != b.course) return !a.course;
  if (a.course && a.event != b.event) return sooner(a.event, b.event);
  return newer(a.published, b.published);
}

}  // namespace

std::optional<Date> storyDate(const engine::JsonObject& story, std::string_view key) {
  const auto text = fieldText(story, key);
  if (!text || text->size() < 10) return std::nullopt;
  return parseIsoDate(std::string_view(*text).substr(0, 10));
}

std::vector<engine::JsonObject> storiesInListingOrder(const DemoData& data, Date today) {
  std::vector<Listed> listed;
  listed.reserve(data.stories.size());
  for (const engine::JsonObject& raw : data.stories) {
    Listed l;
    l.story = resolveStory(raw, today);
    l.course = fieldText(l.story, "category") == "c";
    l.published = storyDate(l.story, "published_date");
    l.event = storyDate(l.story, "event_date");
    listed.push_back(std::move(l));
  }
  std::stable_sort(listed.begin(), listed.end(), listedBefore);
  std::vector<engine::JsonObject> out;
  out.reserve(listed.size());
  for (Listed& l : listed) out.push_back(std::move(l.story));
  return out;
}

}  // namespace brevio::demo_host
