#include <gtest/gtest.h>

#include "rules/register/StoryRegister.h"
#include "records/story/CategoryCode.h"
#include "rules/register/RegisterFixture.h"
#include "services/storage/LocalStores.h"

namespace {

using brevio::Story;
using testsupport::makeStory;

class MarkStoryReadTest : public testsupport::RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    Story latestCourse = makeStory("1", "c");
    latestCourse.published_date = "2014-03-14 00:00:00";
    latestCourse.event_date = "2014-03-20 00:00:00";
    Story latestFunding = makeStory("2", "a");
    latestFunding.published_date = "2014-03-10 00:00:00";
    Story funding = makeStory("3", "a");
    feed = {latestCourse, latestFunding, funding};
    results = sync(feed);
    ASSERT_EQ(results.counts, (brevio::UnreadCounts{2, 1, 0, 0, 0, 2}));
  }
  // Opens the story as a list does: only when it is "NEW".
  void open(const std::string& id) {
    ASSERT_TRUE(brevio::isNew(results, id)) << id << " is not new";
    EXPECT_TRUE(brevio::markStoryRead(files, results, id));
  }
  std::string readOf(const std::string& id) const {
    return testsupport::sqliteCli(store(), "SELECT read FROM ids WHERE storedID = '" + id + "'");
  }
  std::vector<Story> feed;
  brevio::SyncResults results;
};

TEST_F(MarkStoryReadTest, FromTheLatestListLowersLatestAndTheStorysOwnLetter) {
  open("1");  // from the Latest list
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{2, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(brevio::isNew(results, std::string("1")));
  EXPECT_EQ(readOf("1"), "yes\n");
  EXPECT_EQ(sync(feed).counts, results.counts);  // the next sync agrees
}

TEST_F(MarkStoryReadTest, FromACategoryListLowersThatListAndLatestWhenItIsLatest) {
  open("2");
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{1, 1, 0, 0, 0, 1}));
  open("3");  // not latest
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(readOf("2"), "yes\n");
  EXPECT_EQ(readOf("3"), "yes\n");
  EXPECT_EQ(readOf("1"), "no\n");
  EXPECT_EQ(sync(feed).counts, results.counts);
}

TEST_F(MarkStoryReadTest, ASecondCallChangesNothing) {
  ASSERT_TRUE(brevio::isNew(results, std::string("3")));
  EXPECT_TRUE(brevio::markStoryRead(files, results, "3"));
  const auto once = results.counts;
  EXPECT_TRUE(brevio::markStoryRead(files, results, "3"));
  EXPECT_TRUE(brevio::markStoryRead(files, results, "3"));
  EXPECT_EQ(results.counts, once);
  EXPECT_EQ(sync(feed).counts, results.counts);
}

// A list drawn before the last sync may hold another story at the row it saw, or show a list the
// story has left: the id alone decides, against the results as they are now.
TEST_F(MarkStoryReadTest, TheIdDecidesAgainstTheResultsOfTheLastSync) {
  testsupport::sqliteCli(store(), "UPDATE ids SET read = 'no'");
  results = sync(feed);
  ASSERT_EQ(results.counts, (brevio::UnreadCounts{2, 1, 0, 0, 0, 2}));
  EXPECT_TRUE(brevio::markStoryRead(files, results, "3"));
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{1, 1, 0, 0, 0, 2})) << "story 3 only";
  EXPECT_FALSE(brevio::isNew(results, std::string("3")));
  EXPECT_TRUE(brevio::isNew(results, std::string("1"))) << "the other stories' rows stay";
  EXPECT_TRUE(brevio::isNew(results, std::string("2")));
  EXPECT_EQ(sync(feed).counts, results.counts) << "the next sync agrees";
}

TEST_F(MarkStoryReadTest, CountsNeverFallBelowZero) {
  // After "Mark All" and a sync, a list drawn before them still shows story 2 as NEW.
  ASSERT_TRUE(brevio::markAllRead(files));
  results = sync(feed);
  ASSERT_EQ(results.counts, brevio::UnreadCounts{});
  EXPECT_TRUE(brevio::markStoryRead(files, results, "2"));
  EXPECT_EQ(results.counts, brevio::UnreadCounts{});
  // Counts already lowered by hand (as a stale copy might hold) stay at 0.
  results = sync({makeStory("9", "a")});
  results.counts.funding = 0;
  EXPECT_TRUE(brevio::markStoryRead(files, results, "9"));
  EXPECT_EQ(results.counts.funding, 0);
}

TEST_F(MarkStoryReadTest, OnlyTheSceneThatOpenedTheStoryChangesUntilItsNextSync) {
  brevio::SyncResults otherScene = results;
  open("2");
  EXPECT_TRUE(brevio::isNew(otherScene, std::string("2")));
  EXPECT_EQ(otherScene.counts.funding, 2);
}

TEST_F(MarkStoryReadTest, WithoutARegisterTheBadgeStillGoes) {
  std::filesystem::remove(store());
  ASSERT_TRUE(brevio::isNew(results, std::string("3")));
  EXPECT_FALSE(brevio::markStoryRead(files, results, "3"));
  EXPECT_FALSE(brevio::isNew(results, std::string("3")));
  EXPECT_FALSE(std::filesystem::exists(store()));
}

}  // namespace
