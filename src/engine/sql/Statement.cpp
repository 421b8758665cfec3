/*
 * Owns one compiled SQLite statement and carries it through binding, stepping and reading columns.
 * hasRow_ links these stages: step() sets it when a row arrives, while binding, resetting,
 * finishing or failing clears it, and the column readers return nullopt without it. Once stepped,
 * a statement must be reset before SQLite accepts new bindings. A moved-from object holds no
 * statement, so its calls report SQLITE_MISUSE or yield empty results.
 */
#include "engine/sql/Statement.h"

#include <climits>
#include <utility>

namespace engine {

namespace {

// Folds only A to Z, whatever the locale; other bytes must match exactly.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      hasRow_(std::exchange(other.hasRow_, false)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    hasRow_ = std::exchange(other.hasRow_, false);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

SqlStatus Statement::check(int rc, const char* what) const {
  if (rc == SQLITE_OK) return {};
  // The connection's message belongs to this failure only when it carries the same code.
  const bool own = db_ != nullptr && sqlite3_errcode(db_) == (rc & 0xff);
  std::string message = std::string(what) + ": " + (own ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  return SqlStatus(SqlError{own ? sqlite3_extended_errcode(db_) : rc, std::move(message)});
}

// The length is passed on, so zero bytes inside the text are kept. A view whose data() is null
// binds SQL NULL, whereas "" binds empty text.
SqlStatus Statement::bindText(int index, std::string_view value) {
  if (!stmt_) return SqlStatus(SqlError{SQLITE_MISUSE, "bind: no statement"});
  hasRow_ = false;
  return check(
      sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
      "bind");
}

SqlStatus Statement::bindInt64(int index, std::int64_t value) {
  if (!stmt_) return SqlStatus(SqlError{SQLITE_MISUSE, "bind: no statement"});
  hasRow_ = false;
  return check(sqlite3_bind_int64(stmt_, index, value), "bind");
}

SqlStatus Statement::bindDouble(int index, double value) {
  if (!stmt_) return SqlStatus(SqlError{SQLITE_MISUSE, "bind: no statement"});
  hasRow_ = false;
  return check(sqlite3_bind_double(stmt_, index, value), "bind");
}

SqlStatus Statement::bindNull(int index) {
  if (!stmt_) return SqlStatus(SqlError{SQLITE_MISUSE, "bind: no statement"});
  hasRow_ = false;
  return check(sqlite3_bind_null(stmt_, index), "bind");
}

SqlStatus Statement::bind(int index, const SqlValue& value) {
  struct Binder {
    Statement& s;
    int i;
    SqlStatus operator()(std::nullptr_t) const { return s.bindNull(i); }
    SqlStatus operator()(std::int64_t v) const { return s.bindInt64(i, v); }
    SqlStatus operator()(double v) const { return s.bindDouble(i, v); }
    SqlStatus operator()(std::string_view v) const { return s.bindText(i, v); }
  };
  return std::visit(Binder{*this, index}, value);
}

// A value beyond the last parameter fails with SQLITE_RANGE, and the values before it stay bound.
// On a fresh or reset statement, parameters given no value are NULL.
SqlStatus Statement::bindAll(std::initializer_list<SqlValue> values) {
  int index = 1;
  for (const SqlValue& v : values) {
    SqlStatus status = bind(index++, v);
    if (!status) return status;
  }
  return {};
}

// A further call after false starts the statement over with the same bindings.
SqlResult<bool> Statement::step() {
  if (!stmt_) return SqlError{SQLITE_MISUSE, "step: no statement"};
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  hasRow_ = false;
  if (rc == SQLITE_DONE) return false;
  return check(rc, "step").error();
}

SqlStatus Statement::run() {
  for (;;) {
    SqlResult<bool> more = step();
    if (!more) return more.status();
    if (!*more) return {};
  }
}

// Cleared parameters read as NULL, so values must be bound again before the next run.
SqlStatus Statement::reset() {
  if (!stmt_) return SqlStatus(SqlError{SQLITE_MISUSE, "reset: no statement"});
  hasRow_ = false;
  // sqlite3_reset repeats the last step's error, which the caller has seen already.
  sqlite3_reset(stmt_);
  return check(sqlite3_clear_bindings(stmt_), "reset");
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

// The view points into SQLite's memory: it ends with the statement, and may end sooner, when the
// same column's name is asked for again or a new run recompiles the statement.
std::string_view Statement::columnName(int column) const {
  if (!stmt_ || column < 0 || column >= columnCount()) return {};
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? std::string_view(name) : std::string_view();
}

// The first match wins: with "SELECT 1 AS id, 2 AS ID" the name "id" gives 0.
std::optional<int> Statement::columnIndex(std::string_view name) const {
  const int n = columnCount();
  for (int i = 0; i < n; ++i) {
    if (sameNameIgnoringCase(columnName(i), name)) return i;
  }
  return std::nullopt;
}

bool Statement::hasColumn(int column) const {
  return hasRow_ && column >= 0 && column < columnCount() &&
         sqlite3_column_type(stmt_, column) != SQLITE_NULL;
}

std::optional<std::string> Statement::text(int column) const {
  if (!hasColumn(column)) return std::nullopt;
  // The text must be fetched before its size, because fetching may convert the value: the integer
  // 42 becomes "42", and the size is then 2 bytes.
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!p) return std::nullopt;  // out of memory while converting
  return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

// An unknown name gives nullopt just as NULL does. The name is searched for on each call, so loops
// over many rows do better to look up the index once.
std::optional<std::string> Statement::text(std::string_view name) const {
  const auto column = columnIndex(name);
  return column ? text(*column) : std::nullopt;
}

// Text that is no number still gives a value: "12abc" reads as 12 and "abc" as 0.
std::optional<std::int64_t> Statement::int64(int column) const {
  if (!hasColumn(column)) return std::nullopt;
  return sqlite3_column_int64(stmt_, column);
}

std::optional<std::int64_t> Statement::int64(std::string_view name) const {
  const auto column = columnIndex(name);
  return column ? int64(*column) : std::nullopt;
}

std::optional<double> Statement::real(int column) const {
  if (!hasColumn(column)) return std::nullopt;
  return sqlite3_column_double(stmt_, column);
}

std::optional<double> Statement::real(std::string_view name) const {
  const auto column = columnIndex(name);
  return column ? real(*column) : std::nullopt;
}

std::string_view Statement::sql() const {
  const char* s = stmt_ ? sqlite3_sql(stmt_) : nullptr;
  return s ? std::string_view(s) : std::string_view();
}

}  // namespace engine
