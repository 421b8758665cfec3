#pragma once
// The courses of one calendar day, as the day list (phone) and the day rows (tablet) show them:
// the stories of the Workshops list whose event date, without its " 00:00:00", is the day's date
// text, in list order. A course keeps its position in the list (headers counted) and its id, so
// that a row acts on the story it shows even after a later sync moved it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Text.h"
#include "rules/register/SyncResults.h"

namespace brevio {

struct DayCourse {
  std::size_t position = 0;  // in the Workshops list, headers counted
  Story story;               // the record the row is drawn from
};

// The courses of `courses` whose event date text equals `dateText`, in list order.
[[nodiscard]] std::vector<DayCourse> coursesOn(const CategoryList& courses,
                                               std::string_view dateText);

// A tablet day row shows at most this many bytes of a title before "...".
inline constexpr std::size_t kDayRowTitleBytes = 40;

// A tablet day row's title: "No Title" for a missing or empty title; a title longer than 40
// bytes cut to its first 40 and "..." added. The cut never splits a UTF-8 character: it moves
// back to the start of the character that the 41st byte belongs to.
[[nodiscard]] std::string tabletDayRowTitle(const std::optional<std::string>& title);

// The day row's title as it also fits `style.wrapWidth` points on one line: the 40-byte title
// above, then, when wide characters still run past that width, cut at a whole character with
// "...".
[[nodiscard]] std::string fitTabletDayRowTitle(const std::optional<std::string>& title,
                                               const engine::TextStyle& style);

}  // namespace brevio
