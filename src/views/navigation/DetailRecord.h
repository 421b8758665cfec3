#pragma once
// The record a story detail shows: a feed story, or a row of the Favourites list.

#include <cstddef>
#include <optional>
#include <variant>

#include "records/story/Story.h"
#include "rules/stories/Favourites.h"

namespace brevio {

struct SceneData;

using DetailRecord = std::variant<Story, Favourite>;

// The record at `itemIndex` of list `categoryIndex` (1 to 7); nullopt when the position holds a
// header or lies outside the list.
[[nodiscard]] std::optional<DetailRecord> detailRecordAt(const SceneData& data,
                                                         int categoryIndex, std::size_t itemIndex);

}  // namespace brevio
