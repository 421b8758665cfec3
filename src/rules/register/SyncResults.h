#pragma once
// What one register sync gives a main scene: the category lists, the Latest list, the unread
// counts and the unread rows behind the "NEW" badge. Each scene holds its own copy until its
// next sync; between syncs only markStoryRead changes it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/story/Story.h"
#include "services/storage/RegionFlags.h"
#include "services/storage/RegisterTable.h"

namespace brevio {

// One entry of a list: a header (a Workshops date text) or a story, never both.
struct ListEntry {
  std::optional<std::string> header;
  std::optional<Story> story;
  [[nodiscard]] bool isHeader() const { return header.has_value(); }
};

using CategoryList = std::vector<ListEntry>;

struct UnreadCounts {
  int funding = 0;   // "a"
  int courses = 0;   // "c"
  int websites = 0;  // "d"
  int jobs = 0;      // "e"
  int arts = 0;      // "f"
  int latest = 0;
  // The count of a story letter; nullptr for any other text.
  [[nodiscard]] int* forLetter(std::string_view letter);
  // The count shown by menu entry 1 to 5 or 7; 0 for the others.
  [[nodiscard]] int forIndex(int categoryIndex) const;
  bool operator==(const UnreadCounts&) const = default;
};

struct SyncResults {
  CategoryList funding;   // "a"
  CategoryList courses;   // "c": a date header before the first story of each new date
  CategoryList websites;  // "d"
  CategoryList jobs;      // "e"
  CategoryList arts;      // "f"
  std::vector<std::string> courseDates;  // the Workshops date texts, in the order first met
  CategoryList latestList;
  UnreadCounts counts;
  std::vector<RegisterRow> unreadRows;  // unread rows in the chosen regions, in table order
  RegionFlags regionFlags;              // the flags the sync read and counted with

  // The list shown by menu entry 1 to 5 or 7 (the Latest list); nullptr for the others.
  [[nodiscard]] const CategoryList* listFor(int categoryIndex) const;
  // The list of a story letter; nullptr for any other text.
  [[nodiscard]] CategoryList* listForLetter(std::string_view letter);
};

}  // namespace brevio
