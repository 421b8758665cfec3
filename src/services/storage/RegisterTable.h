#pragma once
// Rows of the story register (table ids of store.db3) and the statements on them. The rules
// of what gets registered and when a row turns read live with the register sync.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sql/Database.h"
#include "engine/sql/Statement.h"

namespace brevio {

inline constexpr std::string_view kRead = "yes";
inline constexpr std::string_view kUnread = "no";

struct RegisterRow {
  std::int64_t id = 0;     // the row's own key
  std::string storedID;    // the story's id, as text
  std::string expiryText;  // a date text, "None" or "0000-00-00"
  std::string category;    // the story's letter
  std::string read;        // "no" or "yes"
  std::string regions;     // region numbers, each followed by a comma
  bool operator==(const RegisterRow&) const = default;
};

// Every row in table order; nullopt when the table is missing, lacks a column or the file is
// not a database. A NULL value reads as the empty text.
std::optional<std::vector<RegisterRow>> readRegister(engine::Database& store);

// Sets read to "yes" on the rows whose storedID is `storedID`.
engine::SqlStatus markStoredIdRead(engine::Database& store, std::string_view storedID);
// Sets read to "yes" on the one row with key `rowId`.
engine::SqlStatus markRowRead(engine::Database& store, std::int64_t rowId);
// Sets read to "yes" on every row, whatever its region (Mark All).
engine::SqlStatus markEveryRowRead(engine::Database& store);

// Inserts unread rows with one prepared statement run once per row.
class RegisterInserter {
 public:
  [[nodiscard]] static engine::SqlResult<RegisterInserter> prepare(engine::Database& store);
  // Inserts one row with read "no" and returns it with its new key.
  [[nodiscard]] engine::SqlResult<RegisterRow> insert(std::string_view storedID,
                                                      std::string_view expiryText,
                                                      std::string_view category,
                                                      std::string_view regions);

 private:
  RegisterInserter(engine::Database& store, engine::Statement statement)
      : store_(&store), statement_(std::move(statement)) {}
  engine::Database* store_;
  engine::Statement statement_;
};

}  // namespace brevio
