#pragma once
// The toggle of the Workshops and the Rudovi Veza lists, the same on phone and tablet: which view
// it offers and the images that show it.

namespace brevio {

// What the toggle shows it will open: the month view, the map, or (in month or map mode) the
// list again.
enum class ListToggleMode { List, Month, Map };

// The toggle's image for list `categoryIndex` in `mode`, normal or pressed.
[[nodiscard]] const char* listToggleImage(ListToggleMode mode, int categoryIndex, bool pressed);

}  // namespace brevio
