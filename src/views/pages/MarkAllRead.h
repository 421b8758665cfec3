#pragma once
// "Mark All" of the Preferences page: every story of the register becomes read, also those of
// regions that are not chosen. The scene syncs afterwards, which brings every count to 0.

#include "engine/files/Files.h"

namespace brevio {

// Sets read to "yes" on every row of the register in store.db3. False when it could not.
bool markEveryStoryRead(const engine::Files& files);

}  // namespace brevio
