#pragma once
// Which Rudovi Veza notices the map marks, and what their markers say. A notice is marked when
// it carries a postcode: missing, empty (or blank) and the stored "none" mean none. Its address
// is looked up as the postcode followed by ", UK"; two notices at one postcode are two lookups
// and two markers.

#include <string>
#include <string_view>
#include <vector>

#include "rules/register/SyncResults.h"

namespace brevio {

inline constexpr std::string_view kMarkerSubtitle =
    "Check me out in the list view for more information!";

struct NoticeMarker {
  std::string address;  // what the geocoder is asked: "<postcode>, UK"
  std::string title;    // the story's title, "No Title" without one
};

// The markers of the stories of `notices` in list order; entries that are not Rudovi Veza
// stories ("f") are never marked.
[[nodiscard]] std::vector<NoticeMarker> noticeMarkers(const CategoryList& notices);

}  // namespace brevio
