#pragma once
// A look at the two stores at start, so that a damaged or unreadable file is told once on the
// console instead of showing only as empty favourites and (0) counts.

#include <string>
#include <vector>

#include "engine/files/Files.h"

namespace brevio {

// One console line for each of favs.db3 and store.db3 that cannot be opened, or whose tables
// cannot be read through; none when both are sound. Opens the files read-only and changes
// nothing.
[[nodiscard]] std::vector<std::string> unreadableStoreLines(const engine::Files& files);

}  // namespace brevio
