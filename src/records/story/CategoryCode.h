#pragma once
// The category codes: the entries of the category menu by index, with the story letter, the
// titles of menu and list on each device class, and the favourites key and heading.

#include <array>
#include <optional>
#include <string_view>

namespace brevio {

// The category index: the entry's position in the menu, 1 to 7 (8 for the tablet's news entry).
inline constexpr int kFundingIndex = 1;
inline constexpr int kCoursesIndex = 2;  // Workshops & Courses, with its month view
inline constexpr int kWebsitesIndex = 3;
inline constexpr int kJobsIndex = 4;
inline constexpr int kNoticeBoardIndex = 5;  // Rudovi Veza, with its map
inline constexpr int kFavouritesIndex = 6;
inline constexpr int kLatestIndex = 7;
inline constexpr int kNewsIndex = 8;  // tablet only

struct CategoryCode {
  int index;                                       // 1 to 8, the position in the menu
  std::optional<std::string_view> letter;          // a story's `category`; 1 to 5 only
  std::optional<std::string_view> menuTitlePhone;  // the phone has no entry 8
  std::string_view menuTitleTablet;
  std::optional<std::string_view> listTitlePhone;  // entry 8 opens no list
  std::optional<std::string_view> listTitleTablet;
  std::optional<std::string_view> favouritesKey;      // the `category` column of favs
  std::optional<std::string_view> favouritesHeading;  // the Favourites list's section heading
};

// All eight entries, in index order.
[[nodiscard]] const std::array<CategoryCode, 8>& categoryCodes();

// The entry with this index, letter or favourites key; nullptr when there is none.
[[nodiscard]] const CategoryCode* categoryByIndex(int index);
[[nodiscard]] const CategoryCode* categoryByLetter(std::string_view letter);
[[nodiscard]] const CategoryCode* categoryByFavouritesKey(std::string_view key);

// The five favourites keys in the order the Favourites list shows them.
[[nodiscard]] const std::array<std::string_view, 5>& favouritesKeysInOrder();

}  // namespace brevio
