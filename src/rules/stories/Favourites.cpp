#include "rules/stories/Favourites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "records/story/CategoryCode.h"

namespace brevio {

namespace {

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
std::optional<std::vector<std::int64_t>> rowsOfStory(FavouritesStore& store,
                                                     std::string_view storyId) {
  const auto ids = store.storyIds();
  if (!ids) return std::nullopt;
  std::vector<std::int64_t> keys;
  for (const auto& [key, stored] : *ids) {
    if (sameStoryId(stored, storyId)) keys.push_back(key);
  }
  return keys;
}

FavouriteToggle answer(bool isFavourite, std::string_view title, std::string_view message) {
  return FavouriteToggle{isFavourite, FavouriteAlert{title, message, {kOk}}};
}

}  // namespace

FavouritesLoad loadFavourites(const engine::Files& files, const RegionFlags& currentFlags) {
  FavouritesLoad load;
  load.regionFlags = readRegionFlags(files).value_or(currentFlags);
  auto store = FavouritesStore::open(files, /*forChanges=*/false);
  if (!store) return load;
  for (std::string_view key : favouritesKeysInOrder()) {
    auto rows = store->rowsOfKey(key);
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
  auto store = FavouritesStore::open(files, /*forChanges=*/false);
  if (!store) return false;
  const auto rows = rowsOfStory(*store, *storyId);
  return rows && !rows->empty();
}

bool addFavourite(const engine::Files& files, const Story& story, std::string_view key) {
  auto store = FavouritesStore::open(files, /*forChanges=*/true);
  return store && store->add(story, key);
}

bool removeFavourite(const engine::Files& files, std::string_view storyId) {
  auto store = FavouritesStore::open(files, /*forChanges=*/true);
  if (!store) return false;
  const auto rows = rowsOfStory(*store, storyId);
  return rows && store->remove(*rows);
}

FavouriteToggle toggleFavourite(const engine::Files& files, const Story& story,
                                std::string_view key) {
  // A story without an id could be stored but never found again, so each tap would add a row.
  if (!story.id) return answer(false, kFailedTitle, kNotSavedMessage);
  auto store = FavouritesStore::open(files, /*forChanges=*/true);
  if (!store) return answer(false, kFailedTitle, kNotSavedMessage);
  // What the store holds now, not what it held when the view opened.
  const auto rows = rowsOfStory(*store, *story.id);
  if (!rows) return answer(false, kFailedTitle, kNotSavedMessage);
  if (rows->empty()) {
    if (!store->add(story, key)) return answer(false, kFailedTitle, kNotSavedMessage);
    return answer(true, kFavouritedTitle, kFavouritedMessage);
  }
  if (!store->remove(*rows)) return answer(true, kFailedTitle, kNotRemovedMessage);
  return answer(false, kRemovedTitle, kRemovedMessage);
}

}  // namespace brevio
