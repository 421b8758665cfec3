#pragma once
// Where a story a row shows stands now: rows act on the story's id against the current results,
// not on the position they were drawn at, which a sync or Mark All may have moved.

#include <cstddef>
#include <optional>
#include <string>

#include "main_screen/PhoneNavigator.h"

namespace brevio {

// The position in list `categoryIndex` (1 to 7, headers counted) of the story whose id (a
// favourite's storyID in list 6) is `storyId`; nullopt when the list holds it no more.
[[nodiscard]] std::optional<std::size_t> currentPosition(const PhoneSceneData& data,
                                                         int categoryIndex,
                                                         const std::string& storyId);

}  // namespace brevio
