#include "engine/sql/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using engine::Database;
using testsupport::ScratchFolder;

class DatabaseTest : public ::testing::Test {
 protected:
  Database openFresh() {
    auto db = Database::open(folder.file("t.db3"));
    EXPECT_TRUE(db.ok()) << (db.ok() ? "" : db.error().message);
    return std::move(db).value();
  }
  ScratchFolder folder;
};

TEST_F(DatabaseTest, OpeningAMissingFileCreatesItOnlyWhenAskedTo) {
  EXPECT_FALSE(Database::open(folder.file("absent.db3"), Database::Mode::ReadWrite).ok());
  EXPECT_FALSE(std::filesystem::exists(folder.file("absent.db3")));

  auto created = Database::open(folder.file("new.db3"));
  ASSERT_TRUE(created.ok());
  EXPECT_TRUE(std::filesystem::exists(folder.file("new.db3")));

  const auto missingFolder = Database::open(folder.file("no/such/folder/x.db3"));
  ASSERT_FALSE(missingFolder.ok());
  EXPECT_EQ(missingFolder.error().code & 0xff, SQLITE_CANTOPEN);
}

TEST_F(DatabaseTest, BoundValuesComeBackUnchangedByIndexAndByName) {
  Database db = openFresh();
  ASSERT_TRUE(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name, score, note)"));
  // Text that would break a statement pasted together by hand.
  const std::string awkward = "O'Brien\"; DROP TABLE t; --";
  ASSERT_TRUE(
      db.exec("INSERT INTO t (name, score, note) VALUES (?, ?, ?)", {awkward, 2.5, nullptr}));
  EXPECT_EQ(db.lastInsertRowId(), 1);
  ASSERT_TRUE(db.exec("INSERT INTO t (name, score, note) VALUES (?, ?, ?)",
                      {std::string_view("b"), std::int64_t{7}, std::string_view("x")}));

  auto select = db.prepare("SELECT id, name, score, note FROM t ORDER BY id");
  ASSERT_TRUE(select.ok());
  ASSERT_TRUE(*select->step());
  EXPECT_EQ(select->int64("id"), 1);
  EXPECT_EQ(select->text("NAME"), awkward);  // names match without regard to case
  EXPECT_EQ(select->real(2), 2.5);
  EXPECT_EQ(select->text("note"), std::nullopt);     // SQL NULL
  EXPECT_EQ(select->text("missing"), std::nullopt);  // no such column
  EXPECT_EQ(select->text(9), std::nullopt);
  ASSERT_TRUE(*select->step());
  EXPECT_EQ(select->text("score"), "7");  // converted as SQLite converts
  EXPECT_EQ(select->int64(2), 7);
  EXPECT_FALSE(*select->step());
  EXPECT_EQ(select->text(0), std::nullopt);  // no current row once finished
}

TEST_F(DatabaseTest, TextWithAnEmbeddedNulIsKeptWhole) {
  Database db = openFresh();
  ASSERT_TRUE(db.exec("CREATE TABLE t (v)"));
  const std::string withNul("a\0b", 3);
  ASSERT_TRUE(db.exec("INSERT INTO t VALUES (?)", {withNul}));
  auto select = db.prepare("SELECT v FROM t");
  ASSERT_TRUE(select.ok());
  ASSERT_TRUE(*select->step());
  EXPECT_EQ(select->text(0), withNul);
}

TEST_F(DatabaseTest, StatementCanBeResetAndRunAgainWithNewBindings) {
  Database db = openFresh();
  ASSERT_TRUE(db.exec("CREATE TABLE t (v)"));
  auto insert = db.prepare("INSERT INTO t VALUES (?)");
  ASSERT_TRUE(insert.ok());
  for (std::int64_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(insert->bindInt64(1, i));
    ASSERT_TRUE(insert->run());
    ASSERT_TRUE(insert->reset());
  }
  ASSERT_TRUE(insert->run());  // bindings were cleared: NULL
  EXPECT_EQ(testsupport::sqliteCli(folder.file("t.db3"), "SELECT quote(v) FROM t"),
            "0\n1\n2\nNULL\n");
}

TEST_F(DatabaseTest, BindingOutOfRangeIsAnError) {
  Database db = openFresh();
  auto select = db.prepare("SELECT ?");
  ASSERT_TRUE(select.ok());
  const auto status = select->bindText(2, "x");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, SQLITE_RANGE);
  EXPECT_FALSE(select->bindAll({std::string_view("a"), std::string_view("b")}).ok());
}

TEST_F(DatabaseTest, PrepareTakesExactlyOneStatement) {
  Database db = openFresh();
  EXPECT_TRUE(db.prepare("SELECT 1;  -- a trailing comment").ok());
  EXPECT_FALSE(db.prepare("SELECT 1; SELECT 2").ok());
  EXPECT_FALSE(db.prepare("  -- only a comment").ok());
  const auto bad = db.prepare("SELEC 1");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().message.find("syntax error"), std::string::npos) << bad.error().message;
}

TEST_F(DatabaseTest, ConstraintFailureIsReturnedFromStep) {
  Database db = openFresh();
  ASSERT_TRUE(db.exec("CREATE TABLE t (v UNIQUE)"));
  ASSERT_TRUE(db.exec("INSERT INTO t VALUES (1)"));
  const auto again = db.exec("INSERT INTO t VALUES (1)");
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().code, SQLITE_CONSTRAINT_UNIQUE);
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseFailsAtItsFirstStatement) {
  testsupport::writeFile(folder.file("t.db3"), std::string(4096, 'x'));
  auto db = Database::open(folder.file("t.db3"));
  ASSERT_TRUE(db.ok());
  const auto select = db->prepare("SELECT * FROM sqlite_master");
  ASSERT_FALSE(select.ok());
  EXPECT_EQ(select.error().code, SQLITE_NOTADB);
  EXPECT_FALSE(db->runScript("CREATE TABLE t (v)").ok());
}

// Under a shared budget, many connections to a locked file wait no longer in all than the budget,
// each its own timeout at most; the budget gone, each waits its own timeout again.
TEST_F(DatabaseTest, ALockWaitBudgetBoundsTheWaitsOfEveryConnectionTogether) {
  using std::chrono::milliseconds;
  Database holder = openFresh();
  ASSERT_TRUE(holder.exec("CREATE TABLE t (x)").ok());
  ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE").ok());
  auto waitOnce = [&](milliseconds timeout) {
    auto db = Database::open(folder.file("t.db3"), Database::Mode::ReadOnly, timeout);
    EXPECT_TRUE(db.ok());
    EXPECT_FALSE(db->prepare("SELECT x FROM t").ok()) << "the lock is held";
    return db->busyWaited();
  };
  {
    engine::LockWaitBudget budget(milliseconds(40));
    engine::LockWaitBudget second(milliseconds(1000));  // ignored while the first lives
    milliseconds sum{0};
    for (int i = 0; i < 5; ++i) sum += waitOnce(milliseconds(30));
    EXPECT_EQ(sum, milliseconds(40));
    EXPECT_EQ(budget.waited(), milliseconds(40));
    EXPECT_EQ(second.waited(), milliseconds(0));
    EXPECT_EQ(waitOnce(milliseconds(30)), milliseconds(0)) << "spent: a lock fails at once";
  }
  EXPECT_EQ(waitOnce(milliseconds(30)), milliseconds(30));
}

TEST_F(DatabaseTest, MovedObjectsKeepWorkingAndEmptiedOnesFailQuietly) {
  Database db = openFresh();
  Database moved = std::move(db);
  EXPECT_TRUE(moved.exec("CREATE TABLE t (v)"));
  EXPECT_FALSE(db.prepare("SELECT 1").ok());    // NOLINT: checking the moved-from state
  EXPECT_FALSE(db.exec("SELECT 1").ok());       // NOLINT
  EXPECT_FALSE(db.runScript("SELECT 1").ok());  // NOLINT

  auto select = moved.prepare("SELECT 1");
  ASSERT_TRUE(select.ok());
  engine::Statement statement = std::move(select).value();
  auto other = moved.prepare("SELECT 2");
  ASSERT_TRUE(other.ok());
  engine::Statement emptied = std::move(other).value();
  engine::Statement taken = std::move(emptied);
  EXPECT_FALSE(emptied.step().ok());       // NOLINT
  EXPECT_FALSE(emptied.bindNull(1).ok());  // NOLINT
  ASSERT_TRUE(*taken.step());
  EXPECT_EQ(taken.int64(0), 2);
  ASSERT_TRUE(*statement.step());
  EXPECT_EQ(statement.int64(0), 1);
}

struct ScriptCase {
  const char* name;
  const char* script;
  std::size_t completed;
  bool fails;
  std::size_t failIndex;
  const char* failingText;
  const char* tableAfter;  // what the table t holds afterwards
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class RunScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RunScriptTest, RunsInOrderAndStopsAtTheFirstFailure) {
  const ScriptCase& c = GetParam();
  ScratchFolder folder;
  auto db = Database::open(folder.file("s.db3"));
  ASSERT_TRUE(db.ok());
  ASSERT_TRUE(db->exec("CREATE TABLE t (v)"));
  const engine::ScriptOutcome outcome = db->runScript(c.script);
  EXPECT_EQ(outcome.completed, c.completed);
  ASSERT_EQ(outcome.ok(), !c.fails);
  if (c.fails) {
    EXPECT_EQ(outcome.failure->index, c.failIndex);
    EXPECT_EQ(outcome.failure->statement, c.failingText);
    EXPECT_FALSE(outcome.failure->error.message.empty());
  }
  EXPECT_EQ(testsupport::sqliteCli(folder.file("s.db3"), "SELECT group_concat(v) FROM t"),
            std::string(c.tableAfter) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunScriptTest,
    ::testing::Values(
        ScriptCase{"AllRun", "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);", 2, false, 0, "",
                   "1,2"},
        ScriptCase{"CommentsAndBlanksAreSkipped",
                   "\n -- first\n INSERT INTO t VALUES (1);\n\n;  INSERT INTO t VALUES (2)", 2,
                   false, 0, "", "1,2"},
        ScriptCase{"ExistingTableStopsTheBatch", "CREATE TABLE t (v); INSERT INTO t VALUES (9);", 0,
                   true, 0, "CREATE TABLE t (v);", ""},
        ScriptCase{"LaterFailureKeepsEarlierWork",
                   "INSERT INTO t VALUES (1); INSERT INTO nowhere VALUES (2); INSERT INTO t "
                   "VALUES (3);",
                   1, true, 1, "INSERT INTO nowhere VALUES (2);", "1"},
        ScriptCase{"SyntaxErrorStopsTheRest",
                   "INSERT INTO t VALUES (1); BOGUS; INSERT INTO t "
                   "VALUES (3);",
                   1, true, 1, "BOGUS;", "1"},
        ScriptCase{"RowsOfASelectAreStepped", "SELECT 1 UNION SELECT 2; INSERT INTO t VALUES (4)",
                   2, false, 0, "", "4"},
        ScriptCase{"EmptyScript", "   ", 0, false, 0, "", ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
