#include "rules/register/RegionText.h"

#include <gtest/gtest.h>

namespace {

using brevio::inChosenRegions;
using brevio::RegionFlags;
using Numbers = std::vector<std::string>;

TEST(RegionText, EveryRunOfDigitsIsANumber) {
  EXPECT_EQ(brevio::regionNumbers("3,10"), (Numbers{"3", "10"}));
  EXPECT_EQ(brevio::regionNumbers("3,10,"), (Numbers{"3", "10"}));
  EXPECT_EQ(brevio::regionNumbers(" 1 & 5;;7x"), (Numbers{"1", "5", "7"}));
  EXPECT_EQ(brevio::regionNumbers("007,00"), (Numbers{"7", "0"}));
  EXPECT_EQ(brevio::regionNumbers("123456789012345678901234567890"),
            (Numbers{"123456789012345678901234567890"}));
  EXPECT_EQ(brevio::regionNumbers("none"), Numbers{});
  EXPECT_EQ(brevio::regionNumbers(""), Numbers{});
}

TEST(RegionText, RegisterFormEndsEachNumberWithAComma) {
  EXPECT_EQ(brevio::registerRegionsText("3,7"), "3,7,");
  EXPECT_EQ(brevio::registerRegionsText("3 and 10"), "3,10,");
  EXPECT_EQ(brevio::registerRegionsText("5"), "5,");
  EXPECT_EQ(brevio::registerRegionsText("everywhere"), "");
}

RegionFlags only(std::initializer_list<int> regions) {
  RegionFlags flags;
  for (int region : regions) flags.set(region, true);
  return flags;
}

TEST(RegionText, ChosenRegionsDecideWhatCounts) {
  struct Case {
    const char* regions;
    RegionFlags flags;
    bool counts;
  } cases[] = {
      {"3,7,", only({10}), true},
      {"", only({10}), true},        // Nationwide counts every row
      {"", only({1, 2, 3}), false},  // no numbers: only Nationwide meets it
      {"3,7,", only({3}), true},
      {"10,", only({3}), false},
      {"7,", only({3}), false},
      {"03,", only({3}), true},   // leading zeros do not hide a region
      {"13,", only({3}), false},  // 13 is not 3
      {"30,", only({3}), false},
      {"999999999999999999999,", only({3}), false},
      {"0,11,", only({1, 2, 3, 4, 5, 6, 7, 8, 9}), false},
      {"9,", only({9}), true},
      {"3,7,", RegionFlags{}, false},  // nothing chosen
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inChosenRegions(c.regions, c.flags), c.counts)
        << "regions '" << c.regions << "' flags " << c.flags.flags[2] << "/" << c.flags.flags[9];
  }
}

}  // namespace
