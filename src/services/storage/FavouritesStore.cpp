#include "services/storage/FavouritesStore.h"

#include "engine/sql/Statement.h"
#include "engine/sql/Transaction.h"
#include "records/story/StoredText.h"
#include "services/storage/LocalStores.h"

namespace brevio {

namespace {

using engine::Database;

constexpr std::string_view kSelectByKey =
    "SELECT id, category, storyID, date, email, event_date, expiry_date, name, postcode, text, "
    "time, title, contact_tel, contact_url FROM favs WHERE category = ? ORDER BY id";

Favourite readFavourite(const engine::Statement& row) {
  auto field = [&row](int column) {
    return row.text(column).value_or(std::string(kMissingFavouriteField));
  };
  Favourite f;
  f.id = row.int64(0).value_or(0);
  f.category = field(1);
  f.storyID = field(2);
  f.date = field(3);
  f.email = field(4);
  f.event_date = field(5);
  f.expiry_date = field(6);
  f.name = field(7);
  f.postcode = field(8);
  f.text = field(9);
  f.time = field(10);
  f.title = field(11);
  f.contact_tel = field(12);
  f.contact_url = field(13);
  return f;
}

}  // namespace

std::optional<FavouritesStore> FavouritesStore::open(const engine::Files& files,
                                                     bool forChanges) {
  auto db = Database::open(files.cachePath(kFavsDatabase),
                           forChanges ? Database::Mode::ReadWrite : Database::Mode::ReadOnly);
  if (!db) return std::nullopt;
  return FavouritesStore(std::move(*db));
}

std::optional<std::vector<Favourite>> FavouritesStore::rowsOfKey(std::string_view key) {
  auto select = db_.prepare(kSelectByKey);
  if (!select || !select->bindText(1, key)) return std::nullopt;
  std::vector<Favourite> rows;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) return rows;
    rows.push_back(readFavourite(*select));
  }
}

std::optional<std::vector<std::pair<std::int64_t, std::string>>> FavouritesStore::storyIds() {
  auto select = db_.prepare("SELECT id, storyID FROM favs ORDER BY id");
  if (!select) return std::nullopt;
  std::vector<std::pair<std::int64_t, std::string>> ids;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) return ids;
    const auto key = select->int64(0);
    auto stored = select->text(1);
    if (key && stored) ids.emplace_back(*key, std::move(*stored));
  }
}

bool FavouritesStore::add(const Story& story, std::string_view key) {
  auto value = [](const std::optional<std::string>& field) {
    return field ? *field : std::string(kMissingFavouriteField);
  };
  const std::string title = story.title ? toStoreForm(*story.title) : value(story.title);
  const std::string text = story.text ? toStoreForm(*story.text) : value(story.text);
  return db_.exec(
                "INSERT INTO favs (category, storyID, date, email, event_date, expiry_date, "
                "name, postcode, text, time, title, contact_tel, contact_url) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {key, value(story.id), value(story.date), value(story.email),
                 value(story.event_date), value(story.expiry_date), value(story.name),
                 value(story.postcode), text, value(story.time), title, value(story.contact_tel),
                 value(story.contact_url)})
             .ok() &&
         db_.changes() == 1;
}

bool FavouritesStore::remove(const std::vector<std::int64_t>& keys) {
  auto tx = engine::Transaction::begin(db_);
  if (!tx) return false;
  for (const std::int64_t key : keys) {
    if (!db_.exec("DELETE FROM favs WHERE id = ?", {key}) || db_.changes() != 1) return false;
  }
  return tx->commit().ok();
}

}  // namespace brevio
