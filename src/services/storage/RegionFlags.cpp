#include "services/storage/RegionFlags.h"

#include "engine/sql/Database.h"
#include "engine/sql/Transaction.h"
#include "services/storage/LocalStores.h"

namespace brevio {

RegionFlags RegionFlags::defaults() {
  RegionFlags result;
  result.set(kNationwide, true);
  return result;
}

bool RegionFlags::chosen(int region) const {
  return region >= 1 && region <= kRegionCount &&
         flags[static_cast<std::size_t>(region - 1)] == "1";
}

void RegionFlags::set(int region, bool isChosen) {
  if (region < 1 || region > kRegionCount) return;
  // A fresh one-character string, not an assignment from a literal: GCC 12 at -O3 warns falsely
  // (-Wrestrict) about the latter.
  flags[static_cast<std::size_t>(region - 1)] = std::string(1, isChosen ? '1' : '0');
}

bool RegionFlags::noneChosen() const {
  for (int region = 1; region <= kRegionCount; ++region) {
    if (chosen(region)) return false;
  }
  return true;
}

RegionFlags RegionFlags::inEffect() const { return noneChosen() ? defaults() : *this; }

RegionFlags regionFlagsInEffect(const engine::Files& files) {
  return readRegionFlags(files).value_or(RegionFlags{}).inEffect();
}

namespace {

// The last row of regions; nullopt (inside) when the table has no row, nullopt (outside) when it
// cannot be read.
std::optional<std::optional<RegionFlags>> readRow(engine::Database& db) {
  auto select =
      db.prepare("SELECT r1, r2, r3, r4, r5, r6, r7, r8, r9, r10 FROM regions ORDER BY id");
  if (!select) return std::nullopt;
  std::optional<RegionFlags> result;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) break;
    RegionFlags row;
    for (int i = 0; i < kRegionCount; ++i) {
      row.flags[static_cast<std::size_t>(i)] = select->text(i).value_or("0");
    }
    result = row;
  }
  return std::optional<std::optional<RegionFlags>>(std::move(result));
}

bool updateRows(engine::Database& db, const RegionFlags& regionFlags) {
  const auto& f = regionFlags.flags;
  return db.exec(
               "UPDATE regions SET r1 = ?, r2 = ?, r3 = ?, r4 = ?, r5 = ?, r6 = ?, r7 = ?, "
               "r8 = ?, r9 = ?, r10 = ?",
               {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]})
      .ok();
}

}  // namespace

std::optional<RegionFlags> readRegionFlags(const engine::Files& files) {
  auto db =
      engine::Database::open(files.cachePath(kFavsDatabase), engine::Database::Mode::ReadOnly);
  if (!db) return std::nullopt;
  auto row = readRow(*db);
  return row ? *row : std::nullopt;
}

bool writeRegionFlags(const engine::Files& files, const RegionFlags& regionFlags) {
  auto db =
      engine::Database::open(files.cachePath(kFavsDatabase), engine::Database::Mode::ReadWrite);
  return db && updateRows(*db, regionFlags);
}

bool saveRegionFlags(
    const engine::Files& files,
    const std::function<RegionFlags(const std::optional<RegionFlags>& stored)>& change) {
  auto db =
      engine::Database::open(files.cachePath(kFavsDatabase), engine::Database::Mode::ReadWrite);
  if (!db) return false;
  auto tx = engine::Transaction::begin(*db);
  if (!tx) return false;
  const auto stored = readRow(*db);
  if (!stored) return false;  // what could not be read is not written over
  const RegionFlags next = change(*stored);
  // An update of a table without rows succeeds and stores nothing: the row is made anew.
  const bool written =
      *stored ? updateRows(*db, next)
              : db->exec("INSERT INTO regions (r1, r2, r3, r4, r5, r6, r7, r8, r9, r10) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {next.flags[0], next.flags[1], next.flags[2], next.flags[3],
                          next.flags[4], next.flags[5], next.flags[6], next.flags[7],
                          next.flags[8], next.flags[9]})
                    .ok();
  return written && tx->commit().ok();
}

}  // namespace brevio
