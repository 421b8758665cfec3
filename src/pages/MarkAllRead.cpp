#include "pages/MarkAllRead.h"

#include "engine/sql/Database.h"
#include "storage/LocalStores.h"
#include "storage/RegisterTable.h"

namespace brevio {

bool markEveryStoryRead(const engine::Files& files) {
  auto store =
      engine::Database::open(files.cachePath(kStoreDatabase), engine::Database::Mode::ReadWrite);
  if (!store) return false;
  return markEveryRowRead(*store).ok();
}

}  // namespace brevio
