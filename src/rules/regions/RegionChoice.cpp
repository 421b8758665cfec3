#include "rules/regions/RegionChoice.h"

namespace brevio {

RegionFlags soundRegionFlags(const RegionFlags& stored) {
  RegionFlags sound;
  for (int region = 1; region <= kRegionCount; ++region) sound.set(region, stored.chosen(region));
  return sound;
}

void tapRegion(RegionFlags& flags, int row) {
  if (row < 1 || row > kRegionCount) return;
  if (flags.chosen(row)) {
    flags.set(row, false);
    return;
  }
  flags.set(kNationwide, false);
  if (row == kNationwide) {
    for (int region = 1; region < kNationwide; ++region) flags.set(region, false);
  }
  flags.set(row, true);
}

}  // namespace brevio
