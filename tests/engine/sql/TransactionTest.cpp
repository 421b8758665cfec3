#include "engine/sql/Transaction.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/sql/Database.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using engine::Database;
using engine::Transaction;

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Database::open(file());
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(opened->exec("CREATE TABLE t (v)"));
  }
  std::filesystem::path file() const { return folder.file("t.db3"); }
  std::string seenByAnotherClient() const {
    return testsupport::sqliteCli(file(), "SELECT count(*) FROM t");
  }
  testsupport::ScratchFolder folder;
};

TEST_F(TransactionTest, CommittedWorkIsSeenByAnotherClient) {
  auto db = Database::open(file());
  ASSERT_TRUE(db.ok());
  auto tx = Transaction::begin(*db);
  ASSERT_TRUE(tx.ok());
  EXPECT_TRUE(db->inTransaction());
  ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)"));
  ASSERT_TRUE(db->exec("INSERT INTO t VALUES (2)"));
  EXPECT_EQ(seenByAnotherClient(), "0\n");  // not before the commit
  ASSERT_TRUE(tx->commit());
  EXPECT_FALSE(tx->active());
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(seenByAnotherClient(), "2\n");
  EXPECT_FALSE(tx->commit().ok());  // a second commit has nothing to end
}

TEST_F(TransactionTest, LeavingScopeWithoutCommitRollsBack) {
  auto db = Database::open(file());
  ASSERT_TRUE(db.ok());
  {
    auto tx = Transaction::begin(*db);
    ASSERT_TRUE(tx.ok());
    ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)"));
    Transaction moved = std::move(tx).value();  // the moved-from one must not end it
    EXPECT_TRUE(db->inTransaction());
  }
  EXPECT_FALSE(db->inTransaction());
  EXPECT_EQ(seenByAnotherClient(), "0\n");

  auto tx = Transaction::begin(*db);
  ASSERT_TRUE(tx.ok());
  ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)"));
  ASSERT_TRUE(tx->rollback());
  EXPECT_EQ(seenByAnotherClient(), "0\n");
}

TEST_F(TransactionTest, NestedBeginFailsAndLeavesTheOuterOneAlone) {
  auto db = Database::open(file());
  ASSERT_TRUE(db.ok());
  auto outer = Transaction::begin(*db);
  ASSERT_TRUE(outer.ok());
  EXPECT_FALSE(Transaction::begin(*db).ok());
  ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)"));
  ASSERT_TRUE(outer->commit());
  EXPECT_EQ(seenByAnotherClient(), "1\n");
}

TEST_F(TransactionTest, SecondWriterIsRefusedWhileTheFirstHoldsTheLock) {
  auto first = Database::open(file());
  auto second = Database::open(file(), Database::Mode::ReadWrite, std::chrono::milliseconds(0));
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  auto held = Transaction::begin(*first);
  ASSERT_TRUE(held.ok());
  const auto refused = Transaction::begin(*second);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code & 0xff, SQLITE_BUSY);
  ASSERT_TRUE(held->commit());
  EXPECT_TRUE(Transaction::begin(*second).ok());
}

}  // namespace

namespace {

// Another process holding the store's lock must not freeze the app's one thread: every statement
// of one open database shares one short wait, then fails with SQLITE_BUSY as a returned value.
TEST_F(TransactionTest, ALockHeldElsewhereCostsOneShortWaitPerOpenDatabase) {
  EXPECT_LE(engine::kDefaultBusyTimeout, std::chrono::milliseconds(500));
  auto holder = Database::open(file());
  ASSERT_TRUE(holder.ok());
  ASSERT_TRUE(holder->exec("BEGIN EXCLUSIVE"));

  auto waiting = Database::open(file(), Database::Mode::ReadWrite);
  ASSERT_TRUE(waiting.ok());
  struct Attempt {
    const char* what;
    std::function<int(Database&)> run;  // the SQLite code of the outcome
  };
  const std::vector<Attempt> attempts{
      {"a read",
       [](Database& db) {
         auto s = db.prepare("SELECT count(*) FROM t");
         if (!s) return s.error().code;
         const auto stepped = s->step();
         return stepped ? SQLITE_OK : stepped.error().code;
       }},
      {"a write",
       [](Database& db) {
         const auto r = db.exec("INSERT INTO t VALUES (1)");
         return r ? SQLITE_OK : r.error().code;
       }},
      {"a script",
       [](Database& db) {
         const auto r = db.runScript("INSERT INTO t VALUES (2); INSERT INTO t VALUES (3);");
         return r.ok() ? SQLITE_OK : r.failure->error.code;
       }},
      {"a transaction",
       [](Database& db) {
         const auto r = Transaction::begin(db);
         return r ? SQLITE_OK : r.error().code;
       }},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Attempt& a : attempts) {
      EXPECT_EQ(a.run(*waiting) & 0xff, SQLITE_BUSY) << a.what;
      EXPECT_LE(waiting->busyWaited(), engine::kDefaultBusyTimeout) << a.what;
    }
  }
  EXPECT_GT(waiting->busyWaited(), std::chrono::milliseconds(0)) << "it did wait a little";

  ASSERT_TRUE(holder->exec("COMMIT"));
  EXPECT_TRUE(waiting->exec("INSERT INTO t VALUES (4)")) << "once the lock is gone it works";
  EXPECT_EQ(seenByAnotherClient(), "1\n");
}

}  // namespace
