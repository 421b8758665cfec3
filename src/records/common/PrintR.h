#pragma once
// print_r: a readable dump of a value (text, number, boolean or a table of them) to the console,
// for diagnostics. Tables print their entries in their own order, each table expanded once, so
// cycles stop.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace brevio {

struct DumpTable;
using DumpValue = std::variant<std::string, double, bool, std::shared_ptr<DumpTable>>;

struct DumpTable {
  std::vector<std::pair<std::string, DumpValue>> entries;
  void set(std::string key, DumpValue value) {
    entries.emplace_back(std::move(key), std::move(value));
  }
};

// The lines of the dump, the closing empty line included.
[[nodiscard]] std::vector<std::string> printRLines(const DumpValue& value);
// Writes the dump to the console.
void print_r(const DumpValue& value);

}  // namespace brevio
