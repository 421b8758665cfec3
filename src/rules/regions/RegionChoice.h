#pragma once
// The user's choice of news regions as the Preferences page edits it: the ten rows in their
// order, and what a tap on one of them does. "Nationwide" and the nine regions exclude each
// other; unticking is always allowed, so all ten may end up unticked.

#include <array>
#include <string_view>

#include "services/storage/RegionFlags.h"

namespace brevio {

// The region names, row 1 to 10; row i edits flag i.
inline constexpr std::array<std::string_view, kRegionCount> kRegionNames{
    "East Midlands",      "East of England",    "Greater London",
    "North East England", "North West England", "South East England",
    "South West England", "West Midlands",      "Yorkshire and the Humber",
    "Nationwide"};

// The flags as the page shows and saves them: "1" stays chosen, anything else (an empty or
// unreadable value) reads as "0", so the next save writes only "0" and "1".
[[nodiscard]] RegionFlags soundRegionFlags(const RegionFlags& stored);

// A tap on region row `row` (1 to 10): a ticked row is unticked; otherwise "Nationwide" is
// unticked, a tap on "Nationwide" unticks the nine, and the row is ticked. Other rows: no change.
void tapRegion(RegionFlags& flags, int row);

}  // namespace brevio
