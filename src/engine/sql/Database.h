#pragma once
// One open SQLite database file, closed when the object goes. Failures are returned values.

#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sql/SqlResult.h"
#include "engine/sql/Statement.h"

namespace engine {

// How long one open database waits in all for other connections' locks before its statements
// give up with SQLITE_BUSY. The app is the only writer of its stores and runs on one thread, so
// a lock held elsewhere is a stranger's; waiting long for it would freeze every touch and frame.
// The wait is shared by every statement of the connection, not granted to each anew.
inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{250};

// A total for the lock waits of every connection while it lives, those open already and those
// opened later: each waits no longer than its own timeout nor than what is left of the total.
// For a phase made of many store operations, such as start-up, whose waits would otherwise add
// up. One at a time; a second while one lives is ignored (the first one's total holds).
class LockWaitBudget {
 public:
  explicit LockWaitBudget(std::chrono::milliseconds total);
  LockWaitBudget(const LockWaitBudget&) = delete;
  LockWaitBudget& operator=(const LockWaitBudget&) = delete;
  ~LockWaitBudget();
  // The time spent waiting for locks under this budget so far.
  [[nodiscard]] std::chrono::milliseconds waited() const { return waited_; }

 private:
  friend class Database;
  std::chrono::milliseconds total_;
  std::chrono::milliseconds waited_{0};
  bool active_ = false;
};

// Where a script stopped.
struct ScriptFailure {
  std::size_t index = 0;  // 0-based position of the failing statement in the script
  std::string statement;  // its text
  SqlError error;
};

struct ScriptOutcome {
  std::size_t completed = 0;             // statements that ran to their end
  std::optional<ScriptFailure> failure;  // the first failing statement; nothing after it ran
  [[nodiscard]] bool ok() const { return !failure.has_value(); }
};

class Database {
 public:
  enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

  // Opens the file; ReadWriteCreate creates a missing file empty. A file that is not a database
  // opens, and its first statement fails.
  [[nodiscard]] static SqlResult<Database> open(
      const std::filesystem::path& file, Mode mode = Mode::ReadWriteCreate,
      std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  ~Database();

  // One statement; text after its end is an error, so that a script is never run by accident.
  [[nodiscard]] SqlResult<Statement> prepare(std::string_view sql);
  // Prepares one statement, binds `params` to it in order and runs it to its end.
  SqlStatus exec(std::string_view sql, std::initializer_list<SqlValue> params = {});
  // Runs the statements of `script` in order, stopping at the first that fails. Scripts take no
  // parameters: they are the program's own fixed text.
  ScriptOutcome runScript(std::string_view script);

  [[nodiscard]] std::int64_t lastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  [[nodiscard]] int changes() const;
  [[nodiscard]] bool inTransaction() const;
  // How long this connection has slept so far waiting for locks; never more than its timeout.
  [[nodiscard]] std::chrono::milliseconds busyWaited() const;

  // The time still to be spent waiting for locks, shared by the statements of one connection.
  struct BusyWait {
    std::chrono::milliseconds limit{0};
    std::chrono::milliseconds waited{0};
  };

 private:
  Database(sqlite3* db, std::unique_ptr<BusyWait> busy) : db_(db), busy_(std::move(busy)) {}
  void close();
  static int onBusy(void* context, int attempt);
  sqlite3* db_ = nullptr;
  std::unique_ptr<BusyWait> busy_;  // on the heap: SQLite's busy handler holds its address
};

}  // namespace engine
