#include "main_screen/RowLookup.h"

#include "records/CategoryCode.h"

namespace brevio {

std::optional<std::size_t> currentPosition(const PhoneSceneData& data, int categoryIndex,
                                           const std::string& storyId) {
  if (categoryIndex == kFavouritesIndex) {
    const auto& list = data.favourites.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].favourite && list[i].favourite->storyID == storyId) return i;
    }
    return std::nullopt;
  }
  const CategoryList* list = data.results.listFor(categoryIndex);
  if (!list) return std::nullopt;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& story = (*list)[i].story;
    if (story && story->id == storyId) return i;
  }
  return std::nullopt;
}

}  // namespace brevio
