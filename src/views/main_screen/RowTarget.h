#pragma once
// What a tapped list row acts on. A row is drawn from the results of one sync, and a tap may
// come after another (a resume poll, "Mark All", a reload of the favourites), when the row's
// position in the list may hold another story, a header, or nothing. So a row keeps the record it
// was drawn from, and the tap finds that record again by its id in the current results. Every
// row does so: the phone and tablet list rows, and the day rows of the courses calendar.

#include <cstddef>
#include <optional>

#include "views/navigation/DetailRecord.h"
#include "rules/register/SyncResults.h"
#include "rules/stories/Favourites.h"

namespace brevio {

// The position in list `categoryIndex` (1 to 5 and 7 of `results`, 6 the favourites list) of
// the first entry that is `drawn`: a story with the same id, or a favourite with the same row
// key. nullopt when it is no longer there, and for a story without an id, which cannot be found
// again.
[[nodiscard]] std::optional<std::size_t> currentPosition(const SyncResults& results,
                                                         const FavouritesLoad& favourites,
                                                         int categoryIndex,
                                                         const DetailRecord& drawn);

}  // namespace brevio
