#include "services/storage/LocalStores.h"

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "services/storage/RegionFlags.h"
#include "services/storage/RegisterTable.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using brevio::createLocalStores;
using testsupport::sqliteCli;

class LocalStoresTest : public ::testing::Test {
 protected:
  std::filesystem::path favs() const { return folder.file("favs.db3"); }
  std::filesystem::path store() const { return folder.file("store.db3"); }
  testsupport::ScratchFolder folder;
  engine::Files files{folder.path(), folder.path()};
};

TEST_F(LocalStoresTest, FirstLaunchCreatesEveryTableWithItsDefaultRows) {
  const auto creation = createLocalStores(files, "info@example.org");
  EXPECT_TRUE(creation.favs.ok());
  EXPECT_TRUE(creation.email.ok());
  EXPECT_TRUE(creation.regions.ok());
  EXPECT_TRUE(creation.ids.ok());

  EXPECT_EQ(sqliteCli(favs(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            "email\nfavs\nregions\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT id, address, subject FROM email"),
            "1|info@example.org|App Information Query\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT * FROM regions"), "1|0|0|0|0|0|0|0|0|0|1\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT typeof(r10) FROM regions"), "text\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT group_concat(name) FROM pragma_table_info('favs')"),
            "id,category,storyID,date,email,event_date,expiry_date,name,postcode,text,time,"
            "title,contact_tel,contact_url\n");
  EXPECT_EQ(sqliteCli(store(), "SELECT group_concat(name) FROM pragma_table_info('ids')"),
            "id,storedID,expiryText,category,read,regions\n");
  EXPECT_EQ(sqliteCli(store(), "SELECT count(*) FROM ids"), "0\n");
}

TEST_F(LocalStoresTest, LaterLaunchesFailQuietlyAndKeepWhatIsStored) {
  (void)createLocalStores(files, "first@example.org");
  brevio::RegionFlags choice;
  choice.set(3, true);
  ASSERT_TRUE(brevio::writeRegionFlags(files, choice));
  ASSERT_EQ(sqliteCli(favs(), "INSERT INTO favs (category, storyID) VALUES ('jobs', '7')"), "");

  const auto again = createLocalStores(files, "second@example.org");
  for (const engine::ScriptOutcome* batch :
       {&again.favs, &again.email, &again.regions, &again.ids}) {
    ASSERT_FALSE(batch->ok());
    EXPECT_EQ(batch->failure->index, 0u);  // the creation itself fails, nothing after it runs
    EXPECT_EQ(batch->completed, 0u);
  }
  EXPECT_EQ(sqliteCli(favs(), "SELECT address FROM email"), "first@example.org\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT * FROM regions"), "1|0|0|1|0|0|0|0|0|0|0\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "1\n");
}

TEST_F(LocalStoresTest, AFailingBatchUndoesOnlyItselfAndTheOthersAreStored) {
  // A file that has the favourites but not the other two tables: their creation must survive the
  // failure of the favourites' batch, which shares their transaction.
  ASSERT_EQ(sqliteCli(favs(),
                      "CREATE TABLE favs (id INTEGER PRIMARY KEY, storyID); "
                      "INSERT INTO favs (storyID) VALUES ('7')"),
            "");
  const auto creation = createLocalStores(files, "a@b");
  ASSERT_FALSE(creation.favs.ok());
  EXPECT_EQ(creation.favs.failure->index, 0u);
  EXPECT_TRUE(creation.email.ok());
  EXPECT_TRUE(creation.regions.ok());
  EXPECT_TRUE(creation.ids.ok());
  EXPECT_EQ(sqliteCli(favs(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            "email\nfavs\nregions\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT storyID FROM favs"), "7\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT address FROM email"), "a@b\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM regions"), "1\n");
}

TEST_F(LocalStoresTest, DefaultAddressIsBoundNotPasted) {
  const std::string address = "o'neil@example.org'); DROP TABLE favs; --";
  (void)createLocalStores(files, address);
  EXPECT_EQ(sqliteCli(favs(), "SELECT address FROM email"), address + "\n");
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM sqlite_master WHERE name='favs'"), "1\n");
}

TEST_F(LocalStoresTest, AStoreThatIsNotADatabaseIsLeftAlone) {
  const std::string junk(2048, 'j');
  testsupport::writeFile(favs(), junk);
  const auto creation = createLocalStores(files, "a@b");
  EXPECT_FALSE(creation.favs.ok());
  EXPECT_FALSE(creation.email.ok());
  EXPECT_FALSE(creation.regions.ok());
  EXPECT_TRUE(creation.ids.ok());  // the other file is unaffected
  EXPECT_EQ(engine::Files::read(favs()), junk);
  EXPECT_EQ(brevio::readRegionFlags(files), std::nullopt);
}

TEST_F(LocalStoresTest, MarkAllReadsEveryRowWhateverItsRegion) {
  (void)createLocalStores(files, "a@b");
  ASSERT_EQ(sqliteCli(store(),
                      "INSERT INTO ids (storedID, expiryText, category, read, regions) VALUES "
                      "('1','None','a','no','3,'), ('2','None','c','no',''), "
                      "('3','None','f','yes','10,')"),
            "");
  EXPECT_TRUE(brevio::markAllRead(files));
  EXPECT_EQ(sqliteCli(store(), "SELECT group_concat(read) FROM ids"), "yes,yes,yes\n");
}

TEST_F(LocalStoresTest, MarkAllWithoutARegisterCreatesNothing) {
  EXPECT_FALSE(brevio::markAllRead(files));
  EXPECT_FALSE(std::filesystem::exists(store()));
}

}  // namespace
