#include "rules/stories/Favourites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/sql/Database.h"
#include "engine/sql/Statement.h"
#include "engine/sql/Transaction.h"
#include "records/story/CategoryCode.h"
#include "records/story/StoredText.h"
#include "services/storage/LocalStores.h"

namespace brevio {

namespace {

using engine::Database;

constexpr std::string_view kFavouritedTitle = "Favourited!";
constexpr std::string_view kFavouritedMessage = "This item has been added to your favourites";
constexpr std::string_view kRemovedTitle = "Favourite Removed!";
constexpr std::string_view kRemovedMessage =
    "This item has been removed from your favourites section";
constexpr std::string_view kOk = "OK";
// When the store could not make the change: the star stays as the store is.
constexpr std::string_view kFailedTitle = "Alert";
constexpr std::string_view kNotSavedMessage = "This item could not be saved to your favourites.";
constexpr std::string_view kNotRemovedMessage =
    "This item could not be removed from your favourites.";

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

// The digits of a whole decimal number without its leading zeros ("0301" gives "301", "0" and
// "000" give ""), blanks around it allowed; nullopt for anything else.
std::optional<std::string_view> wholeNumberDigits(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return text.substr(std::min(text.find_first_not_of('0'), text.size()));
}

// The keys of the rows that hold the story `storyId`, by sameStoryId; nullopt when the table
// cannot be read.
std::optional<std::vector<std::int64_t>> rowsOfStory(Database& db, std::string_view storyId) {
  auto select = db.prepare("SELECT id, storyID FROM favs ORDER BY id");
  if (!select) return std::nullopt;
  std::vector<std::int64_t> keys;
  for (;;) {
    auto more = select->step();
    if (!more) return std::nullopt;
    if (!*more) return keys;
    const auto key = select->int64(0);
    const auto stored = select->text(1);
    if (key && stored && sameStoryId(*stored, storyId)) keys.push_back(*key);
  }
}

// Deletes the rows with these keys, all or none. True when every one of them went.
bool deleteRows(Database& db, const std::vector<std::int64_t>& keys) {
  auto tx = engine::Transaction::begin(db);
  if (!tx) return false;
  for (const std::int64_t key : keys) {
    if (!db.exec("DELETE FROM favs WHERE id = ?", {key}) || db.changes() != 1) return false;
  }
  return tx->commit().ok();
}

bool insertFavourite(Database& db, const Story& story, std::string_view key) {
  auto value = [](const std::optional<std::string>& field) {
    return field ? *field : std::string(kMissingFavouriteField);
  };
  const std::string title = story.title ? toStoreForm(*story.title) : value(story.title);
  const std::string text = story.text ? toStoreForm(*story.text) : value(story.text);
  return db.exec(
               "INSERT INTO favs (category, storyID, date, email, event_date, expiry_date, "
               "name, postcode, text, time, title, contact_tel, contact_url) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {key, value(story.id), value(story.date), value(story.email),
                value(story.event_date), value(story.expiry_date), value(story.name),
                value(story.postcode), text, value(story.time), title, value(story.contact_tel),
                value(story.contact_url)})
             .ok() &&
         db.changes() == 1;
}

FavouriteToggle answer(bool isFavourite, std::string_view title, std::string_view message) {
  return FavouriteToggle{isFavourite, FavouriteAlert{title, message, {kOk}}};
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

bool sameStoryId(std::string_view a, std::string_view b) {
  // Whole numbers compare digit by digit, exact at any length (doubles would take ids past
  // 2^53 that differ in their last digit for one story).
  const auto da = wholeNumberDigits(a), db = wholeNumberDigits(b);
  if (da && db) return *da == *db;
  const auto x = asNumber(a), y = asNumber(b);
  if (x && y) return *x == *y;
  return a == b;
}

bool isFavourite(const engine::Files& files, const std::optional<std::string>& storyId) {
  if (!storyId) return false;
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadOnly);
  if (!db) return false;
  const auto rows = rowsOfStory(*db, *storyId);
  return rows && !rows->empty();
}

bool addFavourite(const engine::Files& files, const Story& story, std::string_view key) {
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadWrite);
  return db && insertFavourite(*db, story, key);
}

bool removeFavourite(const engine::Files& files, std::string_view storyId) {
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadWrite);
  if (!db) return false;
  const auto rows = rowsOfStory(*db, storyId);
  return rows && deleteRows(*db, *rows);
}

FavouriteToggle toggleFavourite(const engine::Files& files, const Story& story,
                                std::string_view key) {
  // A story without an id could be stored but never found again, so each tap would add a row.
  if (!story.id) return answer(false, kFailedTitle, kNotSavedMessage);
  auto db = Database::open(files.cachePath(kFavsDatabase), Database::Mode::ReadWrite);
  if (!db) return answer(false, kFailedTitle, kNotSavedMessage);
  // What the store holds now, not what it held when the view opened.
  const auto rows = rowsOfStory(*db, *story.id);
  if (!rows) return answer(false, kFailedTitle, kNotSavedMessage);
  if (rows->empty()) {
    if (!insertFavourite(*db, story, key)) return answer(false, kFailedTitle, kNotSavedMessage);
    return answer(true, kFavouritedTitle, kFavouritedMessage);
  }
  if (!deleteRows(*db, *rows)) return answer(true, kFailedTitle, kNotRemovedMessage);
  return answer(false, kRemovedTitle, kRemovedMessage);
}

}  // namespace brevio
