#include "services/storage/RegionFlags.h"

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "services/storage/LocalStores.h"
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

TEST(RegionFlagsValue, NoRegionChosenIsNationwide) {
  auto only = [](std::initializer_list<int> regions) {
    RegionFlags f;
    for (int r : regions) f.set(r, true);
    return f;
  };
  RegionFlags odd;  // texts that are not "1" choose nothing
  odd.flags = {"yes", "", "2", "0", "true", "0", "0", "0", "0", "no"};
  struct Case {
    const char* what;
    RegionFlags flags;
    RegionFlags inEffect;
  } cases[] = {
      {"nothing chosen", RegionFlags{}, RegionFlags::defaults()},
      {"odd texts", odd, RegionFlags::defaults()},
      {"Nationwide", RegionFlags::defaults(), RegionFlags::defaults()},
      {"region 3", only({3}), only({3})},
      {"regions 2 and 7", only({2, 7}), only({2, 7})},
      {"region 3 and Nationwide", only({3, 10}), only({3, 10})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.flags.inEffect(), c.inEffect) << c.what;
  }
}

TEST_F(RegionFlagsTest, TheFlagsInEffectAreNationwideWithoutAChoice) {
  struct Case {
    const char* what;
    std::string sql;  // run on favs.db3 before reading
    int chosenRegion;
  } cases[] = {
      {"the new store's row", "", brevio::kNationwide},
      {"ten zeros", "UPDATE regions SET r10 = '0'", brevio::kNationwide},
      {"region 4 only", "UPDATE regions SET r10 = '0', r4 = '1'", 4},
      {"no row", "DELETE FROM regions", brevio::kNationwide},
      {"no table", "DROP TABLE regions", brevio::kNationwide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(favs());
    (void)brevio::createLocalStores(files, "a@b");
    if (!c.sql.empty()) {
      ASSERT_EQ(sqliteCli(favs(), c.sql), "");
    }
    RegionFlags expected;
    expected.set(c.chosenRegion, true);
    EXPECT_EQ(brevio::regionFlagsInEffect(files), expected);
  }
  testsupport::writeFile(favs(), std::string(2048, 'x'));
  EXPECT_EQ(brevio::regionFlagsInEffect(files), RegionFlags::defaults()) << "an unreadable store";
}

}  // namespace
