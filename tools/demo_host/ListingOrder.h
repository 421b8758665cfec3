#pragma once
// The order the host lists its stories in, as a listings server would: every story but the
// courses newest published first, then the courses (category "c") by event date, soonest first,
// those without an event date last, and courses of one day newest published first. The app's
// Workshops list puts a date header before each new event date in feed order, so this order
// gives it one header per day. Stories that tie keep the order of the data.

#include <optional>
#include <vector>

#include "demo_host/DemoData.h"

namespace brevio::demo_host {

// The date of a story field in the feed's form ("YYYY-MM-DD 00:00:00"), or nullopt when the
// field is missing, "0000-00-00 00:00:00" or no date.
[[nodiscard]] std::optional<Date> storyDate(const engine::JsonObject& story, std::string_view key);

// Every story of `data` with its dates resolved against `today`, in listing order.
[[nodiscard]] std::vector<engine::JsonObject> storiesInListingOrder(const DemoData& data,
                                                                    Date today);

}  // namespace brevio::demo_host
