#pragma once
// Saving the Preferences page's region choice: the ten flags go into the regions row of
// favs.db3, bound as parameters. A table that has lost its row gets one again, so a choice is
// never dropped without a word.

#include "engine/files/Files.h"
#include "services/storage/RegionFlags.h"

namespace brevio {

// True when the regions row holds `flags` afterwards.
bool saveRegionChoice(const engine::Files& files, const RegionFlags& flags);

}  // namespace brevio
