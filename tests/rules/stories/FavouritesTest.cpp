#include "rules/stories/Favourites.h"

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "records/story/StoredText.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "support/ScratchFolder.h"
#include "support/SqliteCli.h"

namespace {

using brevio::Story;
using testsupport::sqliteCli;

Story makeStory(const std::string& id, const std::string& title) {
  Story s;
  s.id = id;
  s.category = "e";
  s.title = title;
  s.text = "Text of " + id;
  s.expiry_date = "2014-05-01 00:00:00";
  s.email = "jobs@example.org";
  return s;
}

class FavouritesTest : public ::testing::Test {
 protected:
  void SetUp() override { (void)brevio::createLocalStores(files, "info@example.org"); }
  std::filesystem::path favs() const { return folder.file("favs.db3"); }
  void addRow(const std::string& key, const std::string& storyId) {
    ASSERT_EQ(sqliteCli(favs(), "INSERT INTO favs (category, storyID, title) VALUES ('" + key +
                                    "', '" + storyId + "', 'T" + storyId + "')"),
              "");
  }
  // The list as headings in brackets and favourites by storyID.
  std::vector<std::string> listed(const brevio::FavouritesLoad& load) const {
    std::vector<std::string> out;
    for (const auto& entry : load.list) {
      out.push_back(entry.isHeading() ? "[" + *entry.heading + "]" : entry.favourite->storyID);
    }
    return out;
  }
  testsupport::ScratchFolder folder;
  engine::Files files{folder.path(), folder.path()};
};

TEST_F(FavouritesTest, EmptyStoreListsNothing) {
  const auto load = brevio::loadFavourites(files, brevio::RegionFlags{});
  EXPECT_TRUE(load.list.empty());
  EXPECT_EQ(load.favouriteCount, 0);
  EXPECT_EQ(load.regionFlags, brevio::RegionFlags::defaults());
}

TEST_F(FavouritesTest, ListedInKeyOrderWithTheirHeadings) {
  addRow("arts", "1");
  addRow("jobs", "2");
  addRow("arts", "3");
  addRow("jobs", "4");
  addRow("lonely", "5");  // an unknown key: neither listed nor counted
  auto load = brevio::loadFavourites(files, brevio::RegionFlags{});
  EXPECT_EQ(listed(load), (std::vector<std::string>{"[Jobs & Unpaid Opportunities]", "2", "4",
                                                    "[Rudovi Veza]", "1", "3"}));
  EXPECT_EQ(load.favouriteCount, 4);

  addRow("funding", "6");
  addRow("courses", "7");
  addRow("websites", "8");
  load = brevio::loadFavourites(files, brevio::RegionFlags{});
  EXPECT_EQ(listed(load), (std::vector<std::string>{
                              "[Funding, Communications...]", "6", "[Workshops & Courses]", "7",
                              "[Websites & Services]", "8", "[Jobs & Unpaid Opportunities]", "2",
                              "4", "[Rudovi Veza]", "1", "3"}));
  EXPECT_EQ(load.favouriteCount, 7);
  // A row of an unknown key is still a favourite when its story is asked about.
  EXPECT_TRUE(brevio::isFavourite(files, std::string("5")));
}

TEST_F(FavouritesTest, AddedStoryIsStoredWhole) {
  Story story = makeStory("42", "Tom's #1 Show");
  story.text = "It's 'quoted'";
  story.contact_url.reset();
  ASSERT_TRUE(brevio::addFavourite(files, story, "jobs"));
  EXPECT_EQ(sqliteCli(favs(), "SELECT * FROM favs"),
            "1|jobs|42|none|jobs@example.org|none|2014-05-01 00:00:00|none|none|It#s #quoted#|"
            "none|Tom#s #1 Show|none|none\n");

  const auto load = brevio::loadFavourites(files, brevio::RegionFlags{});
  ASSERT_EQ(load.list.size(), 2u);
  const brevio::Favourite& f = *load.list[1].favourite;
  EXPECT_EQ(f.id, 1);
  EXPECT_EQ(f.category, "jobs");
  EXPECT_EQ(f.storyID, "42");
  EXPECT_EQ(f.expiry_date, "2014-05-01 00:00:00");
  EXPECT_EQ(f.contact_url, "none");
  // Read back for showing: every "#" is an apostrophe, the story's own "#" included.
  EXPECT_EQ(brevio::fromStoreForm(f.title), "Tom's '1 Show");
  EXPECT_EQ(brevio::fromStoreForm(f.text), "It's 'quoted'");
}

TEST_F(FavouritesTest, ValuesAreBoundNeverPasted) {
  const Story story = makeStory("1'); DELETE FROM favs; --", "x");
  ASSERT_TRUE(brevio::addFavourite(files, story, "jobs' OR '1'='1"));
  EXPECT_EQ(sqliteCli(favs(), "SELECT category, storyID FROM favs"),
            "jobs' OR '1'='1|1'); DELETE FROM favs; --\n");
  EXPECT_TRUE(brevio::removeFavourite(files, *story.id));
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "0\n");
}

TEST(StoryIdRule, NumbersAsNumbersEverythingElseAsExactText) {
  struct Case {
    const char* stored;
    const char* id;
    bool same;
  } cases[] = {
      {"301", "301", true},
      {"0301", "301", true},
      {" 8 ", "8", true},
      {"42", "42.0", true},
      {"42", "4.2e1", true},
      {"0", "000", true},
      {"301", "302", false},
      {"9007199254740993", "9007199254740992", false},  // past a double's exact integers
      {"90071992547409930", "090071992547409930", true},
      {"abc", "abc", true},
      {"abc", "ABC", false},
      {"abc", " abc", false},
      {"seven", "7", false},
      {"0x2A", "42", false},
      {"inf", "inf", true},  // not a finite number, so the same text
      {"", "", true},
      {"", "0", false},
      {"none", "none", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brevio::sameStoryId(c.stored, c.id), c.same) << c.stored << " / " << c.id;
    EXPECT_EQ(brevio::sameStoryId(c.id, c.stored), c.same) << "either way round";
  }
}

TEST_F(FavouritesTest, FindingUsesTheOneRule) {
  addRow("jobs", "0042");
  addRow("jobs", "seven");
  addRow("jobs", " 8 ");
  struct Case {
    std::optional<std::string> id;
    bool favourite;
  } cases[] = {
      {"42", true}, {"42.0", true},        {"0042", true},  {"4.2e1", true},
      {"8", true},  {"seven", true},       {"43", false},   {"Seven", false},
      {"", false},  {std::nullopt, false}, {"0x2A", false}, {"inf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brevio::isFavourite(files, c.id), c.favourite) << c.id.value_or("<no id>");
  }
}

TEST_F(FavouritesTest, RemovingDeletesExactlyTheRowsThatAreFound) {
  addRow("jobs", "9");
  addRow("arts", "9");
  addRow("arts", "09");
  addRow("arts", " 9 ");
  addRow("arts", "9.0");
  addRow("arts", "10");
  addRow("arts", "9a");
  addRow("arts", "abc");
  EXPECT_TRUE(brevio::removeFavourite(files, "9"));
  EXPECT_EQ(sqliteCli(favs(), "SELECT storyID FROM favs ORDER BY id"), "10\n9a\nabc\n");
  EXPECT_FALSE(brevio::isFavourite(files, std::string("9")));
  EXPECT_TRUE(brevio::removeFavourite(files, "abc"));
  EXPECT_EQ(sqliteCli(favs(), "SELECT storyID FROM favs ORDER BY id"), "10\n9a\n");
}

TEST_F(FavouritesTest, AStarOnAnIdThatIsNotANumberTogglesOnAndOff) {
  const Story story = makeStory("abc", "Not a number");
  for (int round = 0; round < 2; ++round) {
    const auto added = brevio::toggleFavourite(files, story, "jobs");
    EXPECT_TRUE(added.isFavourite);
    EXPECT_EQ(added.alert.title, "Favourited!");
    EXPECT_TRUE(brevio::isFavourite(files, story.id)) << "the star fills";
    EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "1\n");
    const auto removed = brevio::toggleFavourite(files, story, "jobs");
    EXPECT_FALSE(removed.isFavourite);
    EXPECT_EQ(removed.alert.title, "Favourite Removed!");
    EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "0\n");
  }
}

TEST_F(FavouritesTest, AStoredIdInAnotherFormOfTheNumberIsRemovedByTheStar) {
  addRow("jobs", "0301");
  const Story story = makeStory("301", "Stored as 0301");
  ASSERT_TRUE(brevio::isFavourite(files, story.id)) << "the star shows filled";
  const auto removed = brevio::toggleFavourite(files, story, "jobs");
  EXPECT_FALSE(removed.isFavourite);
  EXPECT_EQ(removed.alert.title, "Favourite Removed!");
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "0\n") << "the row is gone";
  EXPECT_TRUE(brevio::toggleFavourite(files, story, "jobs").isFavourite);
  EXPECT_EQ(sqliteCli(favs(), "SELECT storyID FROM favs"), "301\n");
}

TEST_F(FavouritesTest, ToggleAddsThenRemovesWithItsAlerts) {
  const Story story = makeStory("12", "A job");
  const auto added = brevio::toggleFavourite(files, story, "jobs");
  EXPECT_TRUE(added.isFavourite);
  EXPECT_EQ(added.alert.title, "Favourited!");
  EXPECT_EQ(added.alert.message, "This item has been added to your favourites");
  EXPECT_EQ(added.alert.buttons, std::vector<std::string_view>{"OK"});
  EXPECT_TRUE(brevio::isFavourite(files, story.id));

  const auto removed = brevio::toggleFavourite(files, story, "jobs");
  EXPECT_FALSE(removed.isFavourite);
  EXPECT_EQ(removed.alert.title, "Favourite Removed!");
  EXPECT_EQ(removed.alert.message, "This item has been removed from your favourites section");
  EXPECT_EQ(removed.alert.buttons, std::vector<std::string_view>{"OK"});
  EXPECT_FALSE(brevio::isFavourite(files, story.id));
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "0\n");
}

TEST_F(FavouritesTest, ToggleActsOnTheStoreAsItIsNow) {
  const Story story = makeStory("12", "A job");
  (void)brevio::toggleFavourite(files, story, "jobs");
  ASSERT_TRUE(brevio::removeFavourite(files, "12"));  // e.g. deleted from the Favourites list
  EXPECT_TRUE(brevio::toggleFavourite(files, story, "jobs").isFavourite);
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "1\n");
}

TEST_F(FavouritesTest, StarredFromLatestIsListedUnderItsOwnCategory) {
  Story course = makeStory("3", "Clay");
  course.category = "c";
  (void)brevio::toggleFavourite(files, course, "courses");
  const auto load = brevio::loadFavourites(files, brevio::RegionFlags{});
  ASSERT_EQ(load.list.size(), 2u);
  EXPECT_EQ(load.list[0].heading, "Workshops & Courses");
}

TEST_F(FavouritesTest, RegionFlagsComeWithTheLoadOrStayAsTheyWere) {
  brevio::RegionFlags chosen;
  chosen.set(4, true);
  ASSERT_TRUE(brevio::writeRegionFlags(files, chosen));
  EXPECT_EQ(brevio::loadFavourites(files, brevio::RegionFlags{}).regionFlags, chosen);

  ASSERT_EQ(sqliteCli(favs(), "DELETE FROM regions"), "");
  brevio::RegionFlags held;
  held.set(6, true);
  EXPECT_EQ(brevio::loadFavourites(files, held).regionFlags, held);
}

TEST_F(FavouritesTest, BadStoresGiveEmptyResults) {
  ASSERT_EQ(sqliteCli(favs(),
                      "DROP TABLE favs; CREATE TABLE favs (id INTEGER PRIMARY KEY, "
                      "category, storyID, title); INSERT INTO favs VALUES "
                      "(NULL, 'jobs', '1', 'x')"),
            "");
  auto load = brevio::loadFavourites(files, brevio::RegionFlags{});
  EXPECT_TRUE(load.list.empty());
  EXPECT_EQ(load.favouriteCount, 0);
  EXPECT_FALSE(brevio::addFavourite(files, makeStory("2", "y"), "jobs"));

  const std::string junk(2048, 'z');
  testsupport::writeFile(favs(), junk);
  load = brevio::loadFavourites(files, brevio::RegionFlags::defaults());
  EXPECT_TRUE(load.list.empty());
  EXPECT_EQ(load.regionFlags, brevio::RegionFlags::defaults());
  EXPECT_FALSE(brevio::isFavourite(files, std::string("1")));
  EXPECT_FALSE(brevio::removeFavourite(files, "1"));
  const auto toggled = brevio::toggleFavourite(files, makeStory("1", "x"), "jobs");
  EXPECT_EQ(toggled.alert.title, "Alert") << "nothing was stored, so nothing is claimed";
  EXPECT_EQ(toggled.alert.message, "This item could not be saved to your favourites.");
  EXPECT_FALSE(toggled.isFavourite);
  EXPECT_EQ(engine::Files::read(favs()), junk);

  std::filesystem::remove(favs());
  EXPECT_TRUE(brevio::loadFavourites(files, brevio::RegionFlags{}).list.empty());
  EXPECT_EQ(brevio::toggleFavourite(files, makeStory("1", "x"), "jobs").alert.title, "Alert");
  EXPECT_FALSE(std::filesystem::exists(favs()));  // neither reading nor the star creates it
}

// A store that refuses the change (read-only, a full disk, a lock held elsewhere) is stood in
// for by a trigger that fails the statement, as SQLite fails it in each of those cases.
TEST_F(FavouritesTest, TheStarTellsWhenTheStoreRefusedTheChange) {
  const std::string refuseInsert =
      "CREATE TRIGGER refuse BEFORE INSERT ON favs BEGIN SELECT RAISE(FAIL, 'disk full'); END";
  const std::string refuseDelete =
      "CREATE TRIGGER refuse BEFORE DELETE ON favs BEGIN SELECT RAISE(FAIL, 'read-only'); END";
  const Story story = makeStory("12", "A job");
  struct Case {
    const char* what;
    std::vector<std::string> storedIds;  // rows before the tap
    std::string trigger;
    bool favouriteAfter;
    const char* title;
    const char* message;
    const char* idsAfter;
  } cases[] = {
      {"insert refused",
       {},
       refuseInsert,
       false,
       "Alert",
       "This item could not be saved to your favourites.",
       ""},
      {"delete refused",
       {"12"},
       refuseDelete,
       true,
       "Alert",
       "This item could not be removed from your favourites.",
       "12\n"},
      {"one of two rows refused: neither goes",
       {"12", "012"},
       "CREATE TRIGGER refuse BEFORE DELETE ON favs WHEN OLD.storyID = '012' "
       "BEGIN SELECT RAISE(FAIL, 'read-only'); END",
       true,
       "Alert",
       "This item could not be removed from your favourites.",
       "12\n012\n"},
      {"nothing refused, added",
       {},
       "",
       true,
       "Favourited!",
       "This item has been added to your favourites",
       "12\n"},
      {"nothing refused, removed",
       {"12"},
       "",
       false,
       "Favourite Removed!",
       "This item has been removed from your favourites section",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(sqliteCli(favs(), "DROP TRIGGER IF EXISTS refuse; DELETE FROM favs"), "");
    for (const auto& id : c.storedIds) addRow("jobs", id);
    if (!c.trigger.empty()) {
      ASSERT_EQ(sqliteCli(favs(), c.trigger), "");
    }
    const auto toggled = brevio::toggleFavourite(files, story, "jobs");
    EXPECT_EQ(toggled.alert.title, c.title);
    EXPECT_EQ(toggled.alert.message, c.message);
    EXPECT_EQ(toggled.alert.buttons, std::vector<std::string_view>{"OK"});
    EXPECT_EQ(toggled.isFavourite, c.favouriteAfter) << "the star shows what the store holds";
    EXPECT_EQ(brevio::isFavourite(files, story.id), c.favouriteAfter);
    EXPECT_EQ(sqliteCli(favs(), "SELECT storyID FROM favs ORDER BY id"), c.idsAfter);
  }
}

TEST_F(FavouritesTest, AStoryWithoutAnIdIsNeverStored) {
  Story story = makeStory("1", "No id");
  story.id.reset();
  for (int tap = 0; tap < 2; ++tap) {
    const auto toggled = brevio::toggleFavourite(files, story, "jobs");
    EXPECT_FALSE(toggled.isFavourite);
    EXPECT_EQ(toggled.alert.title, "Alert");
    EXPECT_EQ(toggled.alert.message, "This item could not be saved to your favourites.");
  }
  EXPECT_EQ(sqliteCli(favs(), "SELECT count(*) FROM favs"), "0\n");
}

}  // namespace
