#include "views/pages/RegionSave.h"

#include "engine/sql/Database.h"
#include "services/storage/LocalStores.h"

namespace brevio {

bool saveRegionChoice(const engine::Files& files, const RegionFlags& flags) {
  if (!writeRegionFlags(files, flags)) return false;
  // An update of a table without rows succeeds and stores nothing.
  if (readRegionFlags(files).has_value()) return true;
  auto db =
      engine::Database::open(files.cachePath(kFavsDatabase), engine::Database::Mode::ReadWrite);
  if (!db) return false;
  const auto& f = flags.flags;
  return db
      ->exec(
          "INSERT INTO regions (r1, r2, r3, r4, r5, r6, r7, r8, r9, r10) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]})
      .ok();
}

}  // namespace brevio
