#include <gtest/gtest.h>

#include "rules/register/StoryRegister.h"
#include "rules/register/RegisterFixture.h"

namespace {

using testsupport::idsOf;
using testsupport::makeStory;
using testsupport::sqliteCli;
using Ids = std::vector<std::string>;

class BadStoreTest : public testsupport::RegisterTest {};

TEST_F(BadStoreTest, RegisterThatIsNotADatabaseGivesNoCountsAndStaysAsItIs) {
  const std::string junk(3000, '#');
  testsupport::writeFile(store(), junk);
  const auto results = sync({makeStory("1", "a"), makeStory("2", "e")});
  EXPECT_EQ(idsOf(results.funding), Ids{"1"});  // the lists come from the feed
  EXPECT_EQ(results.counts, brevio::UnreadCounts{});
  EXPECT_TRUE(results.unreadRows.empty());
  EXPECT_FALSE(brevio::markExpiredRead(files, testsupport::kToday));
  EXPECT_EQ(engine::Files::read(store()), junk);
}

TEST_F(BadStoreTest, RegisterTableLackingAColumnGivesNoCountsAndNoRows) {
  ASSERT_EQ(sqliteCli(store(),
                      "DROP TABLE ids; CREATE TABLE ids (id INTEGER PRIMARY KEY, "
                      "storedID, expiryText, category, read); INSERT INTO ids VALUES "
                      "(NULL, '5', 'None', 'a', 'no')"),
            "");
  const auto results = sync({makeStory("1", "a")});
  EXPECT_EQ(idsOf(results.funding), Ids{"1"});
  EXPECT_EQ(results.counts, brevio::UnreadCounts{});
  EXPECT_EQ(sqliteCli(store(), "SELECT storedID FROM ids"), "5\n");
}

TEST_F(BadStoreTest, MissingRegisterIsNotCreatedBySync) {
  std::filesystem::remove(store());
  const auto results = sync({makeStory("1", "a")});
  EXPECT_EQ(idsOf(results.funding), Ids{"1"});
  EXPECT_TRUE(results.unreadRows.empty());
  EXPECT_FALSE(std::filesystem::exists(store()));
}

TEST_F(BadStoreTest, UnreadableRegionsCountAsNationwideAndStoriesAreStillRegistered) {
  testsupport::writeFile(folder.file("favs.db3"), std::string(1024, 'x'));
  const auto results = sync({makeStory("1", "a")});
  EXPECT_EQ(results.regionFlags, brevio::RegionFlags::defaults()) << "as the feed asks for all";
  EXPECT_EQ(results.counts.funding, 1);
  EXPECT_EQ(results.unreadRows.size(), 1u);
  EXPECT_EQ(registerSeen(), "1|2014-04-30|a|no|3,\n");
}

TEST_F(BadStoreTest, NullValuesInTheRegisterReadAsEmptyTexts) {
  addRow("(NULL, NULL, NULL, 'no', NULL)");
  chooseRegions({10});
  const auto results = sync({});
  ASSERT_EQ(results.unreadRows.size(), 1u);  // no date never expires; Nationwide counts it
  EXPECT_EQ(results.unreadRows[0].storedID, "");
  EXPECT_EQ(results.counts, brevio::UnreadCounts{});  // no letter: counted nowhere
}

}  // namespace
