#pragma once
// The grouped look of rows drawn one under the other as a single rounded block (the tablet's
// list, day and news rows, the Preferences regions): the first row carries the block's top
// corners, the last its bottom corners, the rows between none, and a row alone all four.

#include <cstddef>

namespace brevio {

enum class RowPlace { First, Middle, Last, Only };

// Where row `index` (from 0) of a group of `count` rows stands; a group of one (or none) is
// Only.
[[nodiscard]] RowPlace rowPlace(std::size_t index, std::size_t count);

// The background image of a row at `place`: "images/locRects1.png" (first), locRects2
// (middle), locRects3 (last) and locRects4 (only).
[[nodiscard]] const char* groupedRowImage(RowPlace place);
// The same for row `index` of `count`.
[[nodiscard]] const char* groupedRowImage(std::size_t index, std::size_t count);

}  // namespace brevio
