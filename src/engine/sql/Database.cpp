#include "engine/sql/Database.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

namespace engine {

namespace {

// Reads the connection's latest error, so it must run before any other call on `db`. When opening
// could not even allocate a handle, `db` is null and the code alone supplies the text.
SqlError connectionError(sqlite3* db, int rc, std::string_view what) {
  std::string message(what);
  message += ": ";
  message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return SqlError{db ? sqlite3_extended_errcode(db) : rc, std::move(message)};
}

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Prepares the first statement of `sql`; `stmt` stays null when only blanks or comments remain.
int prepareFirst(sqlite3* db, std::string_view sql, sqlite3_stmt** stmt, const char** tail) {
  // Passing the length lets `sql` be a slice with no terminating zero. The cast holds because
  // callers first refuse texts longer than INT_MAX.
  return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), stmt, tail);
}

// The text of the first statement of `sql`, by SQLite's own idea of where a statement ends; used
// when the statement failed to prepare and SQLite gave no tail.
std::string firstStatementText(std::string_view sql) {
  // sqlite3_complete needs a zero-terminated string, hence the copy. A semicolon inside a literal
  // does not count: for "INSERT INTO t VALUES('a;b'); SELECT 1" the first cut is incomplete and
  // the second yields the whole INSERT.
  std::string prefix;
  for (std::size_t pos = sql.find(';'); pos != std::string_view::npos;
       pos = sql.find(';', pos + 1)) {
    prefix.assign(sql.substr(0, pos + 1));
    if (sqlite3_complete(prefix.c_str())) return std::string(trimmed(prefix));
  }
  return std::string(trimmed(sql));
}

// SQLite's own schedule of sleeps between retries, in ms; the last one repeats.
constexpr std::array<int, 12> kBusyDelays{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// The shared total in force, if any (the loop is one thread).
LockWaitBudget* sharedBudget = nullptr;

}  // namespace

LockWaitBudget::LockWaitBudget(std::chrono::milliseconds total)
    : total_(std::max(total, std::chrono::milliseconds(0))) {
  if (sharedBudget) return;
  sharedBudget = this;
  active_ = true;
}

LockWaitBudget::~LockWaitBudget() {
  if (active_) sharedBudget = nullptr;
}

// Sleeps before SQLite retries a locked database, until the connection's budget (or the shared
// total) is spent; after that every lock fails at once.
int Database::onBusy(void* context, int attempt) {
  auto* busy = static_cast<Database::BusyWait*>(context);
  long long left = (busy->limit - busy->waited).count();
  if (sharedBudget) {
    left = std::min<long long>(left, (sharedBudget->total_ - sharedBudget->waited_).count());
  }
  if (left <= 0) return 0;
  const auto index =
      std::min(static_cast<std::size_t>(std::max(attempt, 0)), kBusyDelays.size() - 1);
  const int step = static_cast<int>(std::min<long long>(kBusyDelays[index], left));
  sqlite3_sleep(step);
  busy->waited += std::chrono::milliseconds(step);
  if (sharedBudget) sharedBudget->waited_ += std::chrono::milliseconds(step);
  return 1;
}

SqlResult<Database> Database::open(const std::filesystem::path& file, Mode mode,
                                   std::chrono::milliseconds busyTimeout) {
  int flags = 0;
  switch (mode) {
    case Mode::ReadWriteCreate:
      flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case Mode::ReadWrite:
      flags = SQLITE_OPEN_READWRITE;
      break;
    case Mode::ReadOnly:
      flags = SQLITE_OPEN_READONLY;
      break;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle holding the message, so the error is copied before
    // closing.
    SqlError error = connectionError(db, rc, "open " + file.string());
    sqlite3_close(db);
    return error;
  }
  sqlite3_extended_result_codes(db, 1);
  auto busy = std::make_unique<BusyWait>();
  // A negative timeout counts as zero, so the first lock then fails without any sleep.
  busy->limit = std::max(busyTimeout, std::chrono::milliseconds(0));
  sqlite3_busy_handler(db, onBusy, busy.get());
  return Database(db, std::move(busy));
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), busy_(std::move(other.busy_)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // close() detaches the busy handler from the old budget before that budget is freed below.
    close();
    db_ = std::exchange(other.db_, nullptr);
    busy_ = std::move(other.busy_);
  }
  return *this;
}

Database::~Database() { close(); }

void Database::close() {
  if (!db_) return;
  // A statement still alive keeps the connection open past this object (close_v2 finishes the
  // close when it is finalized), so the handler must not keep pointing at this object's budget.
  sqlite3_busy_handler(db_, nullptr, nullptr);
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqlResult<Statement> Database::prepare(std::string_view sql) {
  if (!db_) return SqlError{SQLITE_MISUSE, "prepare: database is closed"};
  if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
    return SqlError{SQLITE_TOOBIG, "prepare: statement text too long"};
  }
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = prepareFirst(db_, sql, &stmt, &tail);
  if (rc != SQLITE_OK) return connectionError(db_, rc, "prepare");
  Statement statement(db_, stmt);
  if (!stmt) return SqlError{SQLITE_MISUSE, "prepare: no statement in the text"};
  // The remainder is compiled only as a test: "SELECT 1; -- note" passes because just a comment is
  // left, while a second statement or unparsable text is refused.
  const std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
  sqlite3_stmt* extra = nullptr;
  const int rcRest = prepareFirst(db_, rest, &extra, &tail);
  sqlite3_finalize(extra);
  if (rcRest != SQLITE_OK || extra != nullptr) {
    return SqlError{SQLITE_MISUSE, "prepare: text holds more than one statement"};
  }
  return statement;
}

SqlStatus Database::exec(std::string_view sql, std::initializer_list<SqlValue> params) {
  SqlResult<Statement> statement = prepare(sql);
  if (!statement) return statement.status();
  SqlStatus bound = statement->bindAll(params);
  if (!bound) return bound;
  return statement->run();
}

ScriptOutcome Database::runScript(std::string_view script) {
  ScriptOutcome outcome;
  if (!db_) {
    outcome.failure = ScriptFailure{0, std::string(script), {SQLITE_MISUSE, "database is closed"}};
    return outcome;
  }
  if (script.size() > static_cast<std::size_t>(INT_MAX)) {
    outcome.failure = ScriptFailure{0, {}, {SQLITE_TOOBIG, "script text too long"}};
    return outcome;
  }
  std::string_view rest = script;
  std::size_t index = 0;
  // Each statement is compiled only after the one before has run, since an INSERT cannot compile
  // until its table exists. No transaction is opened here, so earlier statements keep their effect
  // when a later one fails, unless the script began one.
  while (!trimmed(rest).empty()) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = prepareFirst(db_, rest, &stmt, &tail);
    const std::size_t used = tail ? static_cast<std::size_t>(tail - rest.data()) : rest.size();
    const std::string_view text = trimmed(rest.substr(0, used));
    if (rc != SQLITE_OK) {
      outcome.failure =
          ScriptFailure{index, firstStatementText(rest), connectionError(db_, rc, "prepare")};
      return outcome;
    }
    // Dropped before the null test, or a trailing comment would be compiled again without end.
    rest.remove_prefix(used);
    if (!stmt) continue;  // only blanks or comments
    Statement statement(db_, stmt);
    SqlStatus ran = statement.run();
    if (!ran) {
      outcome.failure = ScriptFailure{index, std::string(text), ran.error()};
      return outcome;
    }
    ++outcome.completed;
    ++index;
  }
  return outcome;
}

std::int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Database::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

std::chrono::milliseconds Database::busyWaited() const {
  return busy_ ? busy_->waited : std::chrono::milliseconds(0);
}

}  // namespace engine
