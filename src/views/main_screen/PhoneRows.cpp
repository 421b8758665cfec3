#include "views/main_screen/PhoneRows.h"

#include "rules/register/StoryRegister.h"
#include "records/common/ShownText.h"
#include "records/story/CategoryCode.h"
#include "records/story/DateText.h"
#include "records/story/StoredText.h"

namespace brevio {

namespace {
constexpr std::string_view kNoTitle = "No Title";
}  // namespace

std::string countText(int n) { return "(" + std::to_string(n) + ")"; }

int menuCount(const SceneData& data, int categoryIndex) {
  if (categoryIndex == kFavouritesIndex) return data.favourites.favouriteCount;
  return data.results.counts.forIndex(categoryIndex);
}

std::string storyRowTitle(const std::optional<std::string>& title) {
  if (!title || title->empty()) return std::string(kNoTitle);
  // A row shows a few lines of its title: a huge one is cut before any fit measures it.
  return std::string(utf8Start(*title, kRowTitleBytes));
}

std::string favouriteRowTitle(std::string_view storedTitle) {
  if (storedTitle.empty() || storedTitle == kMissingFavouriteField) return std::string(kNoTitle);
  return fromStoreForm(utf8Start(storedTitle, kRowTitleBytes));
}

std::vector<ListRowModel> listRows(const SceneData& data, int categoryIndex) {
  std::vector<ListRowModel> rows;
  if (categoryIndex == kFavouritesIndex) {
    rows.reserve(data.favourites.list.size());
    for (const FavouritesEntry& e : data.favourites.list) {
      ListRowModel row;
      if (e.isHeading()) {
        row.isHeader = true;
        row.text = *e.heading;
      } else if (e.favourite) {
        row.text = favouriteRowTitle(e.favourite->title);
        row.storyId = e.favourite->storyID;
        row.record = *e.favourite;
      } else {
        continue;
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  const CategoryList* list = data.results.listFor(categoryIndex);
  if (!list) return rows;
  rows.reserve(list->size());
  for (const ListEntry& e : *list) {
    ListRowModel row;
    if (e.isHeader()) {
      row.isHeader = true;
      row.text = courseHeaderText(*e.header);
    } else if (e.story) {
      row.text = storyRowTitle(e.story->title);
      row.storyId = e.story->id;
      row.letter = e.story->category.value_or("");
      row.unreadRow = newRowIndex(data.results, e.story->id);
      row.isNew = row.unreadRow.has_value();
      row.record = *e.story;
    } else {
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace brevio
