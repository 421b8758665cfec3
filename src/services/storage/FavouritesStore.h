#pragma once
// The favs table of favs.db3 as rows: one open connection that reads, adds and deletes them.
// Which rows belong to a story, and what the user is told, are the favourites rule's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/Files.h"
#include "engine/sql/Database.h"
#include "records/story/Story.h"

namespace brevio {

inline constexpr std::string_view kMissingFavouriteField = "none";

// A row of favs as stored: a missing value is the text "none", and every apostrophe of `title`
// and `text` is held as "#". Readers that show those two turn "#" back with fromStoreForm.
struct Favourite {
  std::int64_t id = 0;   // the row's own key, not the story's id
  std::string category;  // the favourites key
  std::string storyID;
  std::string date;
  std::string email;
  std::string event_date;
  std::string expiry_date;
  std::string name;
  std::string postcode;
  std::string text;
  std::string time;
  std::string title;
  std::string contact_tel;
  std::string contact_url;
  bool operator==(const Favourite&) const = default;
};

class FavouritesStore {
 public:
  // favs.db3 opened for reading only, or for changes; nullopt when it cannot be opened.
  [[nodiscard]] static std::optional<FavouritesStore> open(const engine::Files& files,
                                                           bool forChanges);

  // The rows of the favourites key `key` in the order they were added; nullopt when the table
  // cannot be read.
  [[nodiscard]] std::optional<std::vector<Favourite>> rowsOfKey(std::string_view key);
  // Every row's key and storyID, in the order they were added; nullopt when unreadable.
  [[nodiscard]] std::optional<std::vector<std::pair<std::int64_t, std::string>>> storyIds();
  // Adds one row for the story under `key`. False when it was not stored.
  bool add(const Story& story, std::string_view key);
  // Deletes the rows with these keys, all or none. True when every one of them went.
  bool remove(const std::vector<std::int64_t>& keys);

 private:
  explicit FavouritesStore(engine::Database db) : db_(std::move(db)) {}
  engine::Database db_;
};

}  // namespace brevio
