#include "engine/sql/Transaction.h"

#include <utility>

namespace engine {

SqlResult<Transaction> Transaction::begin(Database& db) {
  SqlStatus begun = db.exec("BEGIN IMMEDIATE");
  if (!begun) return begun.error();
  return Transaction(&db);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Transaction::~Transaction() {
  if (db_) rollback();
}

SqlStatus Transaction::commit() {
  if (!db_) return SqlStatus(SqlError{SQLITE_MISUSE, "commit: no transaction"});
  SqlStatus committed = db_->exec("COMMIT");
  // A failed COMMIT (e.g. busy) leaves the transaction open; it is then rolled back here or later.
  if (committed || !db_->inTransaction()) db_ = nullptr;
  return committed;
}

SqlStatus Transaction::rollback() {
  if (!db_) return SqlStatus(SqlError{SQLITE_MISUSE, "rollback: no transaction"});
  Database* db = std::exchange(db_, nullptr);
  // SQLite may have rolled back on its own after an error; then there is nothing left to undo.
  if (!db->inTransaction()) return {};
  return db->exec("ROLLBACK");
}

}  // namespace engine
