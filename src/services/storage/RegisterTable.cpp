#include "services/storage/RegisterTable.h"

namespace brevio {

std::optional<std::vector<RegisterRow>> readRegister(engine::Database& store) {
  auto select = store.prepare(
      "SELECT id, storedID, expiryText, category, read, regions FROM ids ORDER BY id");
  if (!select) return std::nullopt;
  std::vector<RegisterRow> rows;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) break;
    RegisterRow row;
    row.id = select->int64(0).value_or(0);
    row.storedID = select->text(1).value_or("");
    row.expiryText = select->text(2).value_or("");
    row.category = select->text(3).value_or("");
    row.read = select->text(4).value_or("");
    row.regions = select->text(5).value_or("");
    rows.push_back(std::move(row));
  }
  return rows;
}

engine::SqlStatus markStoredIdRead(engine::Database& store, std::string_view storedID) {
  return store.exec("UPDATE ids SET read = ? WHERE storedID = ?", {kRead, storedID});
}

engine::SqlStatus markRowRead(engine::Database& store, std::int64_t rowId) {
  return store.exec("UPDATE ids SET read = ? WHERE id = ?", {kRead, rowId});
}

engine::SqlStatus markEveryRowRead(engine::Database& store) {
  return store.exec("UPDATE ids SET read = ?", {kRead});
}

engine::SqlResult<RegisterInserter> RegisterInserter::prepare(engine::Database& store) {
  auto statement = store.prepare(
      "INSERT INTO ids (storedID, expiryText, category, read, regions) VALUES (?, ?, ?, ?, ?)");
  if (!statement) return statement.error();
  return RegisterInserter(store, std::move(statement).value());
}

engine::SqlResult<RegisterRow> RegisterInserter::insert(std::string_view storedID,
                                                        std::string_view expiryText,
                                                        std::string_view category,
                                                        std::string_view regions) {
  statement_.reset();
  engine::SqlStatus bound = statement_.bindAll({storedID, expiryText, category, kUnread, regions});
  if (!bound) return bound.error();
  engine::SqlStatus ran = statement_.run();
  if (!ran) return ran.error();
  return RegisterRow{store_->lastInsertRowId(), std::string(storedID), std::string(expiryText),
                     std::string(category),     std::string(kUnread),  std::string(regions)};
}

}  // namespace brevio
