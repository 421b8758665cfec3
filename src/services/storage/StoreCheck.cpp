#include "services/storage/StoreCheck.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/sql/Database.h"
#include "services/storage/LocalStores.h"

namespace brevio {

namespace {

struct StoreTables {
  std::string_view file;
  // Statements that read every row of the tables the app uses (a column each, so that the rows
  // themselves are read, not only the count the tree keeps).
  std::array<std::string_view, 2> counts;
  std::string_view consequence;
};

constexpr std::array<StoreTables, 2> kStores = {{
    {kFavsDatabase,
     {"SELECT count(storyID) FROM favs", "SELECT count(r10) FROM regions"},
     "favourites and region choices can be neither shown nor saved"},
    {kStoreDatabase,
     {"SELECT count(storedID) FROM ids", "SELECT count(read) FROM ids"},
     "the story register is not read, so counts show (0) and nothing is NEW"},
}};

// Why the store cannot be read, or nullopt when every table reads to its end.
std::optional<std::string> whyUnreadable(const engine::Files& files, const StoreTables& store) {
  auto db = engine::Database::open(files.cachePath(store.file), engine::Database::Mode::ReadOnly);
  if (!db) return db.error().message;
  for (std::string_view sql : store.counts) {
    auto statement = db->prepare(sql);
    if (!statement) return statement.error().message;
    auto stepped = statement->step();
    if (!stepped) return stepped.error().message;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> unreadableStoreLines(const engine::Files& files) {
  std::vector<std::string> lines;
  for (const StoreTables& store : kStores) {
    if (auto why = whyUnreadable(files, store)) {
      lines.push_back(std::string(store.file) + " cannot be read (" + *why +
                      "): " + std::string(store.consequence));
    }
  }
  return lines;
}

}  // namespace brevio
