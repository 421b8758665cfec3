#include "rules/regions/RegionChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using brevio::RegionFlags;

// Flags written as ten characters, region 1 first: "0010000001".
RegionFlags flagsOf(const std::string& text) {
  RegionFlags f;
  for (int i = 0; i < brevio::kRegionCount; ++i) {
    f.flags[static_cast<std::size_t>(i)] = std::string(1, text[static_cast<std::size_t>(i)]);
  }
  return f;
}

std::string textOf(const RegionFlags& f) {
  std::string s;
  for (const auto& flag : f.flags) s += flag;
  return s;
}

struct TapCase {
  const char* what;
  const char* before;
  std::vector<int> taps;
  const char* after;
};

TEST(RegionChoice, TapsFollowTheExclusionRule) {
  const TapCase cases[] = {
      {"three regions, then Nationwide: only Nationwide", "1010100000", {10}, "0000000001"},
      {"Nationwide, then Greater London: Nationwide goes", "0000000001", {3}, "0010000000"},
      {"unticking the only ticked row leaves none", "0010000000", {3}, "0000000000"},
      {"unticking Nationwide leaves none", "0000000001", {10}, "0000000000"},
      {"ticking and unticking comes back where it began", "0100000000", {5, 5}, "0100000000"},
      {"regions add up", "0000000000", {1, 9, 4}, "1001000010"},
      {"a region after Nationwide, then Nationwide again", "0000000001", {7, 10}, "0000000001"},
      {"a row outside 1 to 10 changes nothing", "0100000000", {0, 11, -3}, "0100000000"},
  };
  for (const TapCase& c : cases) {
    RegionFlags f = flagsOf(c.before);
    for (int row : c.taps) brevio::tapRegion(f, row);
    EXPECT_EQ(textOf(f), c.after) << c.what;
  }
}

TEST(RegionChoice, StoredValuesOtherThanOneReadAsUnchosen) {
  RegionFlags stored = flagsOf("1000000001");
  stored.flags[1] = "";
  stored.flags[2] = "yes";
  stored.flags[3] = "11";
  stored.flags[4] = " 1";
  EXPECT_EQ(textOf(brevio::soundRegionFlags(stored)), "1000000001");
  EXPECT_EQ(textOf(brevio::soundRegionFlags(flagsOf("0110000000"))), "0110000000");
}

TEST(RegionChoice, RowsAreNamedInTheirOrder) {
  EXPECT_EQ(brevio::kRegionNames[0], "East Midlands");
  EXPECT_EQ(brevio::kRegionNames[2], "Greater London");
  EXPECT_EQ(brevio::kRegionNames[8], "Yorkshire and the Humber");
  EXPECT_EQ(brevio::kRegionNames[9], "Nationwide");
}

}  // namespace
