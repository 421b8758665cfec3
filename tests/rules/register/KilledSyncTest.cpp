// A sync killed part way must leave the register as it was before the sync or as it is after,
// never half. The sync runs in a child process; a SQLite hook in the child reports through a
// pipe when the sync has made a chosen number of changes to the register and then waits, so
// the parent kills it at exactly that point, inside the sync's transaction.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include "rules/register/StoryRegister.h"
#include "rules/register/RegisterFixture.h"

namespace {

using testsupport::makeStory;

constexpr int kOldRows = 3000;
constexpr int kNewStories = 2000;

// State of the hook in the child process only.
int gChangeOp = 0;
int gKillAtChange = 0;
int gChanges = 0;
int gReportFd = -1;

void onChange(void*, int op, const char*, const char* table, sqlite3_int64) {
  if (op != gChangeOp || std::strcmp(table, "ids") != 0) return;
  if (++gChanges != gKillAtChange) return;
  const char byte = 'k';
  if (::write(gReportFd, &byte, 1) != 1) ::_exit(3);
  for (;;) ::pause();  // the parent's SIGKILL ends this
}

// Installed on every connection the child opens. A tiny page cache makes SQLite write changed
// pages to the database file before the commit, so the kill leaves a half-written file behind.
int installHook(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_update_hook(db, onChange, nullptr);
  sqlite3_exec(db, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
  return SQLITE_OK;
}

std::vector<brevio::Story> bigFeed() {
  std::vector<brevio::Story> stories;
  for (int i = 0; i < kNewStories; ++i) {
    stories.push_back(makeStory("new" + std::to_string(i), i % 2 ? "a" : "c"));
  }
  return stories;
}

struct KillPoint {
  const char* name;
  int op;
  int change;
};

void PrintTo(const KillPoint& k, std::ostream* os) { *os << k.name; }

class KilledSyncTest : public testsupport::RegisterTest,
                       public ::testing::WithParamInterface<KillPoint> {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    // An old register of which every other row has expired unread, so the sync's expiry pass
    // has work to do before its inserts.
    std::string values;
    for (int i = 0; i < kOldRows; ++i) {
      if (!values.empty()) values += ",";
      values += "('old" + std::to_string(i) + "', '" + (i % 2 ? "2014-03-01" : "2014-09-01") +
                "', 'e', 'no', '3,')";
    }
    addRow(values);
  }
};

TEST_P(KilledSyncTest, RegisterIsAllBeforeOrAllAfter) {
  const KillPoint& point = GetParam();
  const std::string before = registerSeen();
  const auto bytesBefore = engine::Files::read(store());
  ASSERT_TRUE(bytesBefore.has_value());

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    gChangeOp = point.op;
    gKillAtChange = point.change;
    gReportFd = pipeFds[1];
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(installHook));
    (void)brevio::syncRegister(files, testsupport::makeFeed(bigFeed()), testsupport::kToday);
    ::_exit(0);  // the kill point was never reached
  }
  ::close(pipeFds[1]);
  char byte = 0;
  const ssize_t got = ::read(pipeFds[0], &byte, 1);
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "the child finished without reaching the kill point";
  ASSERT_TRUE(WIFSIGNALED(status));

  // The kill came inside the transaction: the file was left half-written with its journal ...
  EXPECT_TRUE(std::filesystem::exists(folder.file("store.db3-journal")));
  const bool fileChanged = engine::Files::read(store()) != bytesBefore;
  EXPECT_TRUE(fileChanged);
  // ... and whoever opens it next sees the register as it was before.
  EXPECT_EQ(registerSeen(), before);
  EXPECT_EQ(testsupport::sqliteCli(store(), "PRAGMA integrity_check"), "ok\n");

  // Running the sync again completes it as if nothing had happened.
  const auto results =
      brevio::syncRegister(files, testsupport::makeFeed(bigFeed()), testsupport::kToday);
  EXPECT_EQ(results.counts.jobs, kOldRows / 2);
  EXPECT_EQ(results.counts.funding + results.counts.courses, kNewStories);
  EXPECT_EQ(testsupport::sqliteCli(store(), "SELECT count(*), sum(read = 'yes') FROM ids"),
            std::to_string(kOldRows + kNewStories) + "|" + std::to_string(kOldRows / 2) + "\n");
}

INSTANTIATE_TEST_SUITE_P(KillPoints, KilledSyncTest,
                         ::testing::Values(KillPoint{"MidExpiryPass", SQLITE_UPDATE, kOldRows / 4},
                                           KillPoint{"HalfwayThroughInserts", SQLITE_INSERT,
                                                     kNewStories / 2},
                                           KillPoint{"LastInsert", SQLITE_INSERT, kNewStories}),
                         [](const auto& test) { return std::string(test.param.name); });

class FinishedSyncTest : public testsupport::RegisterTest {};

// Without a kill the same child leaves the register as it is after the sync.
TEST_F(FinishedSyncTest, SyncInAChildThatIsNotKilledLeavesAllAfter) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    (void)brevio::syncRegister(files, testsupport::makeFeed({makeStory("1", "a")}),
                               testsupport::kToday);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(registerSeen(), "1|2014-04-30|a|no|3,\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("store.db3-journal")));
}

}  // namespace
