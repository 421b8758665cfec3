#pragma once
// Region numbers as stories and register rows write them: runs of digits separated by anything
// else ("3,10", "3 & 10", "3,10,").

#include <string>
#include <string_view>
#include <vector>

#include "services/storage/RegionFlags.h"

namespace brevio {

// Every run of digits, in order, as a number in decimal without leading zeros ("007" is "7",
// "00" is "0"). Kept as text, so a run of any length is read without overflow.
[[nodiscard]] std::vector<std::string> regionNumbers(std::string_view text);

// The register's form of a story's regions: each number followed by a comma, the last one too
// ("3 and 7" gives "3,7,"); the empty text when there is no number.
[[nodiscard]] std::string registerRegionsText(std::string_view storyRegions);

// True when Nationwide (flag 10) is chosen, or when some number of the text is a region 1 to 10
// whose flag is chosen. A text without numbers meets no region but Nationwide.
[[nodiscard]] bool inChosenRegions(std::string_view regionsText, const RegionFlags& flags);

}  // namespace brevio
