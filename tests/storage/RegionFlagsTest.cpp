#include "storage/RegionFlags.h"

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "storage/LocalStores.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using brevio::RegionFlags;
using testsupport::sqliteCli;

class RegionFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { (void)brevio::createLocalStores(files, "a@b"); }
  std::filesystem::path favs() const { return folder.file("favs.db3"); }
  testsupport::ScratchFolder folder;
  engine::Files files{folder.path(), folder.path()};
};

TEST_F(RegionFlagsTest, NewStoreHoldsNationwideOnly) {
  const auto flags = brevio::readRegionFlags(files);
  ASSERT_TRUE(flags.has_value());
  EXPECT_EQ(*flags, RegionFlags::defaults());
  for (int region = 1; region <= 9; ++region) EXPECT_FALSE(flags->chosen(region)) << region;
  EXPECT_TRUE(flags->chosen(brevio::kNationwide));
}

TEST_F(RegionFlagsTest, WrittenFlagsAreWhatAnotherClientAndTheNextReadSee) {
  RegionFlags flags;
  flags.set(2, true);
  flags.set(7, true);
  ASSERT_TRUE(brevio::writeRegionFlags(files, flags));
  EXPECT_EQ(sqliteCli(favs(), "SELECT * FROM regions"), "1|0|1|0|0|0|0|1|0|0|0\n");
  EXPECT_EQ(brevio::readRegionFlags(files), flags);

  ASSERT_TRUE(brevio::writeRegionFlags(files, RegionFlags{}));  // no region at all
  EXPECT_EQ(sqliteCli(favs(), "SELECT * FROM regions"), "1|0|0|0|0|0|0|0|0|0|0\n");
}

TEST_F(RegionFlagsTest, WriteUpdatesEveryRowAndReadTakesTheLast) {
  ASSERT_EQ(sqliteCli(favs(),
                      "INSERT INTO regions VALUES (NULL,'1','0','0','0','0','0','0','0',"
                      "'0',NULL)"),
            "");
  const auto last = brevio::readRegionFlags(files);
  ASSERT_TRUE(last.has_value());
  EXPECT_TRUE(last->chosen(1));
  EXPECT_FALSE(last->chosen(10));
  EXPECT_EQ(last->flags[9], "0");  // NULL reads as not chosen

  RegionFlags flags;
  flags.set(5, true);
  ASSERT_TRUE(brevio::writeRegionFlags(files, flags));
  EXPECT_EQ(sqliteCli(favs(), "SELECT group_concat(r5) FROM regions"), "1,1\n");
}

TEST_F(RegionFlagsTest, NoRowOrNoTableGivesNothing) {
  ASSERT_EQ(sqliteCli(favs(), "DELETE FROM regions"), "");
  EXPECT_EQ(brevio::readRegionFlags(files), std::nullopt);
  ASSERT_EQ(sqliteCli(favs(), "DROP TABLE regions"), "");
  EXPECT_EQ(brevio::readRegionFlags(files), std::nullopt);
  EXPECT_FALSE(brevio::writeRegionFlags(files, RegionFlags::defaults()));
}

TEST(RegionFlagsValue, OnlyRegionsOneToTenExist) {
  RegionFlags flags;
  flags.set(0, true);
  flags.set(11, true);
  EXPECT_EQ(flags, RegionFlags{});
  EXPECT_FALSE(flags.chosen(0));
  EXPECT_FALSE(flags.chosen(11));
  flags.flags[2] = "yes";  // only "1" means chosen
  EXPECT_FALSE(flags.chosen(3));
}

}  // namespace
