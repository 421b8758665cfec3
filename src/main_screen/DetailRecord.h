#pragma once
// The record a story detail shows: a feed story, or a row of the Favourites list.

#include <variant>

#include "records/Story.h"
#include "stories/Favourites.h"

namespace brevio {

using DetailRecord = std::variant<Story, Favourite>;

}  // namespace brevio
