#pragma once
// The order Tab walks the controls in: one region of the screen at a time, each in reading order
// of what is seen of them (a row half under its table's edge reads where its seen part begins).
// A region is one of the containers where the controls part ways going down the tree from the
// stage: the children of the deepest group that holds them all (on a tablet, the side bar, the
// header and the main area's panel; on a phone, the title bar's button, the list and the tab
// bar). A region that lies wholly to the left of another, beside it, comes before it (a side bar
// before the column it stands beside, whatever their heights); the others come in the reading
// order of their first controls. Stacked regions therefore keep plain reading order.

#include <vector>

#include "engine/automation/Finder.h"

namespace engine {

// `shown` (the finder's), put in region order.
[[nodiscard]] std::vector<Found> inFocusOrder(std::vector<Found> shown);

}  // namespace engine
