#include "views/main_screen/RowTarget.h"

#include "records/story/CategoryCode.h"

namespace brevio {

std::optional<std::size_t> currentPosition(const SyncResults& results,
                                           const FavouritesLoad& favourites, int categoryIndex,
                                           const DetailRecord& drawn) {
  if (const auto* favourite = std::get_if<Favourite>(&drawn)) {
    if (categoryIndex != kFavouritesIndex) return std::nullopt;
    for (std::size_t i = 0; i < favourites.list.size(); ++i) {
      const auto& entry = favourites.list[i].favourite;
      if (entry && entry->id == favourite->id) return i;
    }
    return std::nullopt;
  }
  const Story& story = std::get<Story>(drawn);
  const CategoryList* list = results.listFor(categoryIndex);
  if (!list || !story.id) return std::nullopt;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i].story;
    if (entry && entry->id == story.id) return i;
  }
  return std::nullopt;
}

}  // namespace brevio
