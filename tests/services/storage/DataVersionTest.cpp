#include "services/storage/DataVersion.h"

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "services/storage/LocalStores.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using brevio::applyDataVersionRule;
using brevio::parseDataVersion;
using Lines = std::vector<std::string>;

struct VersionCase {
  const char* name;
  std::optional<std::string> versionFile;  // nullopt: no file
  bool registerExists;
  Lines console;
  bool registerKept;
  std::string versionAfter;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class DataVersionRuleTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(DataVersionRuleTest, ResetsTheRegisterOnlyForOldOrMissingVersions) {
  const VersionCase& c = GetParam();
  testsupport::ScratchFolder folder;
  engine::Files files(folder.path(), folder.path());
  (void)brevio::createLocalStores(files, "a@b");
  if (!c.registerExists) std::filesystem::remove(folder.file("store.db3"));
  if (c.versionFile) testsupport::writeFile(folder.file("version.txt"), *c.versionFile);
  const auto favsBefore = engine::Files::read(folder.file("favs.db3"));

  const auto outcome = applyDataVersionRule(files);

  EXPECT_EQ(outcome.consoleLines, c.console);
  EXPECT_EQ(std::filesystem::exists(folder.file("store.db3")), c.registerKept);
  EXPECT_EQ(outcome.registerDeleted, c.registerExists && !c.registerKept);
  EXPECT_EQ(engine::Files::read(folder.file("version.txt")), c.versionAfter);
  EXPECT_EQ(engine::Files::read(folder.file("favs.db3")), favsBefore);
}

const Lines kDeletedFound = {"stored ID's database deleted.", "store.db3: removed"};
const Lines kDeletedNothing = {"stored ID's database deleted.", "store.db3: no such file"};

Lines found(const std::string& n, const Lines& more = {}) {
  Lines lines{"file found, currentVersion is " + n};
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DataVersionRuleTest,
    ::testing::Values(
        VersionCase{"FirstLaunch", std::nullopt, false, kDeletedNothing, false, "2"},
        VersionCase{"MissingFileWithARegister", std::nullopt, true, kDeletedFound, false, "2"},
        VersionCase{"VersionOne", "1", true, found("1", kDeletedFound), false, "2"},
        VersionCase{"NegativeVersion", "-4", true, found("-4", kDeletedFound), false, "2"},
        VersionCase{"CurrentVersion", "2", true, found("2"), true, "2"},
        VersionCase{"NewerVersion", "3", true, found("3"), true, "3"},
        VersionCase{"BlanksAroundTheNumber", " 2\n", true, found("2"), true, " 2\n"},
        VersionCase{"NotANumber", "two", true, kDeletedFound, false, "2"},
        VersionCase{"NumberWithJunk", "2x", true, kDeletedFound, false, "2"},
        VersionCase{"EmptyFile", "", true, kDeletedFound, false, "2"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DataVersionRule, ResetRegisterIsCreatedEmptyAgainWhileFavouritesStay) {
  testsupport::ScratchFolder folder;
  engine::Files files(folder.path(), folder.path());
  (void)brevio::createLocalStores(files, "a@b");
  ASSERT_EQ(testsupport::sqliteCli(folder.file("store.db3"),
                                   "INSERT INTO ids (storedID, read) VALUES ('5', 'no')"),
            "");
  ASSERT_EQ(testsupport::sqliteCli(folder.file("favs.db3"),
                                   "INSERT INTO favs (category, storyID) VALUES ('arts', '5')"),
            "");
  testsupport::writeFile(folder.file("version.txt"), "1");
  testsupport::writeFile(folder.file("store.db3-journal"), "left over from a cut-short write");

  (void)applyDataVersionRule(files);
  const auto creation = brevio::createLocalStores(files, "a@b");

  EXPECT_TRUE(creation.ids.ok());
  EXPECT_FALSE(creation.favs.ok());
  EXPECT_FALSE(std::filesystem::exists(folder.file("store.db3-journal")));
  EXPECT_EQ(testsupport::sqliteCli(folder.file("store.db3"), "SELECT count(*) FROM ids"), "0\n");
  EXPECT_EQ(testsupport::sqliteCli(folder.file("favs.db3"), "SELECT storyID FROM favs"), "5\n");
  EXPECT_EQ(applyDataVersionRule(files).consoleLines, found("2"));  // the next launch keeps it
}

TEST(DataVersionParse, AcceptsOnlyAWholeInteger) {
  EXPECT_EQ(parseDataVersion("2"), 2);
  EXPECT_EQ(parseDataVersion("\t+7 \r\n"), 7);
  EXPECT_EQ(parseDataVersion("-1"), -1);
  EXPECT_EQ(parseDataVersion(""), std::nullopt);
  EXPECT_EQ(parseDataVersion("   "), std::nullopt);
  EXPECT_EQ(parseDataVersion("2.0"), std::nullopt);
  EXPECT_EQ(parseDataVersion("1 2"), std::nullopt);
  EXPECT_EQ(parseDataVersion("99999999999999999999999"), std::nullopt);
}

}  // namespace
