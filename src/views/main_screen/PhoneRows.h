#pragma once
// What the phone's menu and list rows show, worked out from the scene's data apart from drawing
// them: titles with their fallbacks, counts, "NEW" badges and the ids a tap needs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/navigation/DetailRecord.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

// "(" + n + ")", the count of a menu row; zero shows too.
[[nodiscard]] std::string countText(int n);

// The count of menu row 1 to 7: the unread count of the letter, the favourites, or Latest.
[[nodiscard]] int menuCount(const SceneData& data, int categoryIndex);

// A phone list title of more than this many bytes gets a box two lines high.
inline constexpr std::size_t kOneLineTitleBytes = 32;

struct ListRowModel {
  bool isHeader = false;
  std::string text;  // the header as shown, or the row's title as shown
  bool isNew = false;
  std::optional<std::string> storyId;    // the story's id, or a favourite's storyID
  std::optional<std::size_t> unreadRow;  // the row of unreadRows behind the "NEW" badge
  std::string letter;                    // the story's category, "" for a favourite
  std::optional<DetailRecord> record;    // what the row was drawn from; a header has none
  [[nodiscard]] bool twoLineTitle() const { return text.size() > kOneLineTitleBytes; }
};

// The rows of list 1 to 7 in list order, headers included; empty for any other index.
[[nodiscard]] std::vector<ListRowModel> listRows(const SceneData& data, int categoryIndex);

// The title a list row shows for a feed story: "No Title" when it has none or an empty one.
[[nodiscard]] std::string storyRowTitle(const std::optional<std::string>& title);
// The same for a favourite, read back from its stored form ("none" is no title, "#" an
// apostrophe).
[[nodiscard]] std::string favouriteRowTitle(std::string_view storedTitle);

}  // namespace brevio
