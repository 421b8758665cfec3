#include "stories/Favourites.h"

#include <charconv>
#include <cmath>

#include "engine/sql/Database.h"
#include "engine/sql/Statement.h"
#include "records/CategoryCode.h"
#include "records/StoredText.h"
#include "storage/LocalStores.h"

namespace brevio {

namespace {

using engine::Database;

constexpr std::string_view kFavouritedTitle = "Favourited!";
constexpr std::string_view kFavouritedMessage = "This item has been added to your favourites";
constexpr std::string_view kRemovedTitle = "Favourite Removed!";
constexpr std::string_view kRemovedMessage =
    "This item has been removed from your favourites section";
constexpr std::string_view kOk = "OK";

constexpr std::string_view kSelectByKey =
    "SELECT id, category, storyID, date, email, event_date, expiry_date, name, postcode, text, "
    "time, title, contact_tel, contact_url FROM favs WHERE category = ? ORDER BY id";

// An id read as a number: blanks around it allowed, decimal only, finite.
std::optional<double> asNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  text = text.substr(first, last - first + 1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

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

// The rows of one key, or nullopt when the table cannot be read (it is then read as empty).
std::optional<std::vector<Favourite>> favouritesOfKey(Database& db, std::string_view key) {
  auto select = db.prepare(kSelectByKey);
  if (!select || !select->bindText(1, key)) return std::nullopt;
  std::vector<Favourite> rows;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) return rows;
    rows.push_back(readFavourite(*select));
  }
}

}  // namespace

FavouritesLoad loadFavourites(const engine::Files& files, const RegionFlags& currentFlags) {
  FavouritesLoad load;
  load.regionFlags = readRegionFlags(files).value_or(currentFlags);
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadOnly);
  if (!db) return load;
  for (std::string_view key : favouritesKeysInOrder()) {
    auto rows = favouritesOfKey(*db, key);
    if (!rows) return FavouritesLoad{{}, 0, load.regionFlags};
    if (rows->empty()) continue;
    load.list.push_back(
        FavouritesEntry{std::string(*categoryByFavouritesKey(key)->favouritesHeading), {}});
    for (Favourite& row : *rows) {
      load.list.push_back(FavouritesEntry{std::nullopt, std::move(row)});
      ++load.favouriteCount;
    }
  }
  return load;
}

bool isFavourite(const engine::Files& files, const std::optional<std::string>& storyId) {
  if (!storyId) return false;
  const auto wanted = asNumber(*storyId);
  if (!wanted) return false;
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadOnly);
  if (!db) return false;
  auto select = db->prepare("SELECT storyID FROM favs");
  if (!select) return false;
  for (;;) {
    auto more = select->step();
    if (!more || !*more) return false;
    const auto stored = select->text(0);
    if (stored && asNumber(*stored) == wanted) return true;
  }
}

bool addFavourite(const engine::Files& files, const Story& story, std::string_view key) {
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadWrite);
  if (!db) return false;
  auto value = [](const std::optional<std::string>& field) {
    return field ? *field : std::string(kMissingFavouriteField);
  };
  const std::string title = story.title ? toStoreForm(*story.title) : value(story.title);
  const std::string text = story.text ? toStoreForm(*story.text) : value(story.text);
  return db
      ->exec(
          "INSERT INTO favs (category, storyID, date, email, event_date, expiry_date, name, "
          "postcode, text, time, title, contact_tel, contact_url) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {key, value(story.id), value(story.date), value(story.email), value(story.event_date),
           value(story.expiry_date), value(story.name), value(story.postcode), text,
           value(story.time), title, value(story.contact_tel), value(story.contact_url)})
      .ok();
}

bool removeFavourite(const engine::Files& files, std::string_view storyId) {
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadWrite);
  if (!db) return false;
  return db->exec("DELETE FROM favs WHERE storyID = ?", {storyId}).ok();
}

FavouriteToggle toggleFavourite(const engine::Files& files, const Story& story,
                                std::string_view key) {
  if (!isFavourite(files, story.id)) {
    addFavourite(files, story, key);
    return FavouriteToggle{true, FavouriteAlert{kFavouritedTitle, kFavouritedMessage, {kOk}}};
  }
  removeFavourite(files, *story.id);
  return FavouriteToggle{false, FavouriteAlert{kRemovedTitle, kRemovedMessage, {kOk}}};
}

}  // namespace brevio
