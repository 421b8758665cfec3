#include "views/navigation/DetailRecord.h"

#include "records/story/CategoryCode.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

std::optional<DetailRecord> detailRecordAt(const SceneData& data, int categoryIndex,
                                           std::size_t itemIndex) {
  if (categoryIndex == kFavouritesIndex) {
    const auto& list = data.favourites.list;
    if (itemIndex >= list.size() || !list[itemIndex].favourite) return std::nullopt;
    return DetailRecord{*list[itemIndex].favourite};
  }
  const CategoryList* list = data.results.listFor(categoryIndex);
  if (!list || itemIndex >= list->size() || !(*list)[itemIndex].story) return std::nullopt;
  return DetailRecord{*(*list)[itemIndex].story};
}

}  // namespace brevio
