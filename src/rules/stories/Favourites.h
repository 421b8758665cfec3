#pragma once
// The favourites rule: the stories the user has starred, kept as rows of the favs table of
// favs.db3 (services/storage/FavouritesStore) so that they stay after the story has left the
// feed; which rows name a story, the list's order and headings, and what the star tells. Every
// operation opens the store, does its work and closes it again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Files.h"
#include "records/story/Story.h"
#include "services/storage/FavouritesStore.h"
#include "services/storage/RegionFlags.h"

namespace brevio {

// One entry of the Favourites list: a key's heading or a favourite, never both.
struct FavouritesEntry {
  std::optional<std::string> heading;
  std::optional<Favourite> favourite;
  [[nodiscard]] bool isHeading() const { return heading.has_value(); }
};

struct FavouritesLoad {
  std::vector<FavouritesEntry> list;  // keys in the fixed order, each heading before its rows
  int favouriteCount = 0;             // rows listed; a row of an unknown key is not
  RegionFlags regionFlags;
};

// A native alert for the caller to show: title, message and button labels.
struct FavouriteAlert {
  std::string_view title;
  std::string_view message;
  std::vector<std::string_view> buttons;
};

struct FavouriteToggle {
  bool isFavourite = false;  // the star's state afterwards
  FavouriteAlert alert;
};

// The favourites list with its headings and count, and the region flags of the regions row;
// `currentFlags` are kept when the regions table has no row. An unreadable store gives an empty
// list.
[[nodiscard]] FavouritesLoad loadFavourites(const engine::Files& files,
                                            const RegionFlags& currentFlags);

// The one rule by which a stored storyID names a story, for finding, adding and removing alike:
// two numbers (blanks around them allowed) compare as numbers, so "0301" is 301; anything else
// compares as exact text, so "abc" is "abc" and nothing else.
[[nodiscard]] bool sameStoryId(std::string_view a, std::string_view b);

// True when some stored storyID is the story's id by sameStoryId. A story without an id is never
// a favourite; an unreadable store holds none.
[[nodiscard]] bool isFavourite(const engine::Files& files,
                               const std::optional<std::string>& storyId);

// Stores one row for the story under the favourites key `key`. False when it was not stored.
bool addFavourite(const engine::Files& files, const Story& story, std::string_view key);

// Deletes every row that isFavourite finds for `storyId`, all of them or none. False when they
// could not be deleted.
bool removeFavourite(const engine::Files& files, std::string_view storyId);

// The star: adds the story when the store does not hold it, removes it when it does, and says
// which alert to show. Asks the store at the time of the call, not what it held earlier. The
// alert tells what was done: when the store could not be read or changed, an "Alert" that the
// item could not be saved (or removed), and the star's state is what the store still holds.
[[nodiscard]] FavouriteToggle toggleFavourite(const engine::Files& files, const Story& story,
                                              std::string_view key);

}  // namespace brevio
