#pragma once
// A write transaction that rolls back unless it is committed.

#include "engine/sql/Database.h"
#include "engine/sql/SqlResult.h"

namespace engine {

class Transaction {
 public:
  // BEGIN IMMEDIATE: takes the write lock at once (waiting up to the busy timeout), so that the
  // transaction cannot fail later for want of it. The database must outlive the transaction.
  [[nodiscard]] static SqlResult<Transaction> begin(Database& db);

  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  Transaction(Transaction&& other) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  // Rolls back when neither commit() nor rollback() has ended the transaction.
  ~Transaction();

  SqlStatus commit();
  SqlStatus rollback();
  [[nodiscard]] bool active() const { return db_ != nullptr; }

 private:
  explicit Transaction(Database* db) : db_(db) {}
  Database* db_ = nullptr;
};

}  // namespace engine
