#include "views/pages/MarkAllRead.h"

#include "engine/sql/Database.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegisterTable.h"

namespace brevio {

bool markEveryStoryRead(const engine::Files& files) {
  auto store =
      engine::Database::open(files.cachePath(kStoreDatabase), engine::Database::Mode::ReadWrite);
  if (!store) return false;
  return markEveryRowRead(*store).ok();
}

}  // namespace brevio
