#pragma once
// A prepared statement. Values reach SQL only through bound parameters; the statement text is
// always the program's own.

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/sql/SqlResult.h"

namespace engine {

// A value for a bound parameter. Text is copied by SQLite when bound, so a view may point at a
// temporary that lives until the bind call returns.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

class Statement {
 public:
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  ~Statement();

  // Parameters are numbered from 1, as in SQLite.
  SqlStatus bindText(int index, std::string_view value);
  SqlStatus bindInt64(int index, std::int64_t value);
  SqlStatus bindDouble(int index, double value);
  SqlStatus bindNull(int index);
  SqlStatus bind(int index, const SqlValue& value);
  // Binds values to parameters 1, 2, ... in order; stops at the first failure.
  SqlStatus bindAll(std::initializer_list<SqlValue> values);

  // Advances: true when a row is ready to be read, false when the statement has finished.
  [[nodiscard]] SqlResult<bool> step();
  // Steps until the statement has finished, skipping any rows.
  SqlStatus run();
  // Makes the statement ready to run again, with its bindings cleared.
  SqlStatus reset();

  [[nodiscard]] int columnCount() const;
  [[nodiscard]] std::string_view columnName(int column) const;
  // The position of a result column by its name (ASCII case-insensitive, as SQL names are).
  [[nodiscard]] std::optional<int> columnIndex(std::string_view name) const;

  // Values of the current row. nullopt for SQL NULL or for a column that the result lacks.
  // A value of another type is converted as SQLite converts it.
  [[nodiscard]] std::optional<std::string> text(int column) const;
  [[nodiscard]] std::optional<std::string> text(std::string_view name) const;
  [[nodiscard]] std::optional<std::int64_t> int64(int column) const;
  [[nodiscard]] std::optional<std::int64_t> int64(std::string_view name) const;
  [[nodiscard]] std::optional<double> real(int column) const;
  [[nodiscard]] std::optional<double> real(std::string_view name) const;

  // The statement's own SQL text.
  [[nodiscard]] std::string_view sql() const;

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  [[nodiscard]] bool hasColumn(int column) const;
  [[nodiscard]] SqlStatus check(int rc, const char* what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool hasRow_ = false;  // column reads are only defined while a row is current
};

}  // namespace engine
