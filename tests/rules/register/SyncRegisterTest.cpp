#include <gtest/gtest.h>

#include "rules/register/StoryRegister.h"
#include "rules/register/RegisterFixture.h"
#include "services/storage/LocalStores.h"

namespace {

using brevio::CalendarDate;
using brevio::Story;
using testsupport::idsOf;
using testsupport::kToday;
using testsupport::makeStory;
using testsupport::sqliteCli;
using Ids = std::vector<std::string>;

class SyncRegisterTest : public testsupport::RegisterTest {};

TEST_F(SyncRegisterTest, FirstSyncSortsCurrentStoriesAndRegistersThem) {
  Story funding = makeStory("1", "a");
  Story expired = makeStory("2", "d");
  expired.expiry_date = "2014-03-14 00:00:00";
  Story job = makeStory("3", "e");
  job.regions = "3 , 7";
  Story arts = makeStory("4", "f");
  arts.regions = "10";
  Story other = makeStory("5", "b");  // a letter with no list
  Story site = makeStory("6", "d");

  const auto results = sync({funding, expired, job, arts, other, site});

  EXPECT_EQ(idsOf(results.funding), Ids{"1"});
  EXPECT_EQ(idsOf(results.websites), Ids{"6"});
  EXPECT_EQ(idsOf(results.jobs), Ids{"3"});
  EXPECT_EQ(idsOf(results.arts), Ids{"4"});
  EXPECT_TRUE(results.courses.empty());
  EXPECT_EQ(registerSeen(),
            "1|2014-04-30|a|no|3,\n"
            "3|2014-04-30|e|no|3,7,\n"
            "4|2014-04-30|f|no|10,\n"
            "5|2014-04-30|b|no|3,\n"
            "6|2014-04-30|d|no|3,\n");
  // Region 3 only: the arts row (region 10) is not counted, and letter "b" counts nowhere.
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{1, 0, 1, 1, 0, 0}));
  ASSERT_EQ(results.unreadRows.size(), 4u);
  EXPECT_EQ(results.unreadRows[3].storedID, "6");
  EXPECT_EQ(results.regionFlags, testsupport::regionsOnly({3}));
}

TEST_F(SyncRegisterTest, StoryExpiringTodayStaysUntilTheNextDay) {
  Story lastDay = makeStory("1", "a");
  lastDay.expiry_date = "2014-03-15 00:00:00";
  auto today = sync({lastDay});
  EXPECT_EQ(idsOf(today.funding), Ids{"1"});
  EXPECT_EQ(today.counts.funding, 1);

  const CalendarDate tomorrow{2014, 3, 16};
  auto next = sync({lastDay}, tomorrow);
  EXPECT_TRUE(next.funding.empty());
  EXPECT_EQ(next.counts.funding, 0);
  EXPECT_EQ(registerSeen(), "1|2014-03-15|a|yes|3,\n");
}

TEST_F(SyncRegisterTest, CoursesGoByTheirEventDateAndGroupUnderHeaders) {
  Story a = makeStory("1", "c");
  a.event_date = "2014-03-20 00:00:00";
  a.expiry_date = "2014-03-01 00:00:00";  // past, but a course ignores it
  Story b = makeStory("2", "c");
  b.event_date = "2014-03-20 00:00:00";
  Story c = makeStory("3", "c");
  c.event_date = "2014-04-02 00:00:00";
  Story d = makeStory("4", "c");
  d.event_date = "2014-03-20 00:00:00";  // the date met before: under its header, no second one
  Story past = makeStory("5", "c");
  past.event_date = "2014-03-10 00:00:00";
  past.expiry_date = "2015-01-01 00:00:00";
  Story undated = makeStory("6", "c");
  undated.event_date.reset();

  const auto results = sync({a, b, c, past, d, undated});
  EXPECT_EQ(idsOf(results.courses),
            (Ids{"[2014-03-20]", "1", "2", "4", "[2014-04-02]", "3", "[None]", "6"}));
  EXPECT_EQ(results.courseDates, (Ids{"2014-03-20", "2014-04-02", "None"}));
  EXPECT_EQ(registerSeen(),
            "1|2014-03-20|c|no|3,\n"
            "2|2014-03-20|c|no|3,\n"
            "3|2014-04-02|c|no|3,\n"
            "4|2014-03-20|c|no|3,\n"
            "6|None|c|no|3,\n");
  EXPECT_EQ(results.counts.courses, 5);

  // Years later only the undated course is still unread.
  const auto later = sync({}, CalendarDate{2020, 1, 1});
  EXPECT_EQ(later.counts.courses, 1);
  ASSERT_EQ(later.unreadRows.size(), 1u);
  EXPECT_EQ(later.unreadRows[0].storedID, "6");
}

TEST_F(SyncRegisterTest, LatestListAndCountOnTheFifteenth) {
  Story recent = makeStory("1", "a");
  recent.published_date = "2014-03-08 00:00:00";
  Story tooOld = makeStory("2", "a");
  tooOld.published_date = "2014-03-07 00:00:00";
  Story endOfFebruary = makeStory("3", "d");
  endOfFebruary.published_date = "2014-02-24 00:00:00";
  Story future = makeStory("4", "e");
  future.published_date = "2014-03-29 00:00:00";
  Story otherRegion = makeStory("5", "f");
  otherRegion.published_date = "2014-03-15 00:00:00";
  otherRegion.regions = "8";
  Story unpublished = makeStory("6", "f");
  unpublished.published_date.reset();

  const auto results = sync({recent, tooOld, endOfFebruary, future, otherRegion, unpublished});
  EXPECT_EQ(idsOf(results.latestList), (Ids{"1", "3", "4", "5"}));
  EXPECT_EQ(results.counts.latest, 3);  // story 5 is latest but not in a chosen region
}

TEST_F(SyncRegisterTest, NoDecemberStoryIsLatestInJanuary) {
  Story december = makeStory("1", "a");
  december.published_date = "2013-12-28 00:00:00";
  Story january = makeStory("2", "a");
  january.published_date = "2014-01-02 00:00:00";
  const auto results = sync({december, january}, CalendarDate{2014, 1, 3});
  EXPECT_EQ(idsOf(results.latestList), Ids{"2"});
  EXPECT_EQ(results.counts.latest, 1);
}

TEST_F(SyncRegisterTest, RegionFlagsDecideWhatCounts) {
  Story both = makeStory("1", "a");
  both.regions = "3,7";
  Story national = makeStory("2", "a");
  national.regions = "10";
  Story none = makeStory("3", "a");
  none.regions.reset();

  const auto regionThree = sync({both, national, none});
  EXPECT_EQ(regionThree.counts.funding, 1);
  EXPECT_EQ(regionThree.unreadRows.size(), 1u);
  EXPECT_EQ(idsOf(regionThree.funding), (Ids{"1", "2", "3"}));  // the lists are not filtered

  chooseRegions({10});
  const auto nationwide = sync({both, national, none});
  EXPECT_EQ(nationwide.counts.funding, 3);

  // No region chosen is Nationwide, as the feed request that asks for every story.
  chooseRegions({});
  const auto noChoice = sync({both, national, none});
  EXPECT_EQ(noChoice.counts, nationwide.counts);
  EXPECT_EQ(noChoice.unreadRows.size(), 3u);
  EXPECT_EQ(noChoice.regionFlags, brevio::RegionFlags::defaults());
}

TEST_F(SyncRegisterTest, CountsComeFromTheRegisterNotTheFeed) {
  (void)sync({makeStory("1", "a"), makeStory("2", "e")});
  const auto results = sync({makeStory("3", "a")});  // 1 and 2 have left the feed
  EXPECT_EQ(idsOf(results.funding), Ids{"3"});
  EXPECT_TRUE(results.jobs.empty());
  EXPECT_EQ(results.counts.funding, 2);
  EXPECT_EQ(results.counts.jobs, 1);
}

TEST_F(SyncRegisterTest, StoryReadOnceAndSentAgainStaysReadWithOneRow) {
  auto first = sync({makeStory("1", "a"), makeStory("2", "a")});
  const auto row = brevio::newRowIndex(first, std::string("1"));
  ASSERT_TRUE(row.has_value());
  EXPECT_TRUE(brevio::markStoryRead(files, first, "1"));
  EXPECT_FALSE(brevio::isNew(first, std::string("1")));

  const auto again = sync({makeStory("1", "a"), makeStory("2", "a")});
  EXPECT_EQ(registerSeen(), "1|2014-04-30|a|yes|3,\n2|2014-04-30|a|no|3,\n");
  EXPECT_EQ(again.counts.funding, 1);
  EXPECT_FALSE(brevio::isNew(again, std::string("1")));
  EXPECT_TRUE(brevio::isNew(again, std::string("2")));
}

TEST_F(SyncRegisterTest, MarkAllThenSyncCountsNothingUntilANewStory) {
  Story latest = makeStory("1", "c");
  latest.published_date = "2014-03-14 00:00:00";
  latest.event_date = "2014-04-01 00:00:00";
  (void)sync({latest, makeStory("2", "e")});
  chooseRegions({8});  // rows of regions that are not chosen are marked too
  ASSERT_TRUE(brevio::markAllRead(files));
  chooseRegions({10});

  const auto afterMarkAll = sync({latest, makeStory("2", "e")});
  EXPECT_EQ(afterMarkAll.counts, brevio::UnreadCounts{});
  EXPECT_TRUE(afterMarkAll.unreadRows.empty());
  EXPECT_EQ(idsOf(afterMarkAll.latestList), Ids{"1"});

  const auto withNew = sync({latest, makeStory("2", "e"), makeStory("3", "e")});
  EXPECT_EQ(withNew.counts, (brevio::UnreadCounts{0, 0, 0, 1, 0, 0}));
}

TEST_F(SyncRegisterTest, FeedThatFoundNothingListsAndRegistersNothing) {
  Story latest = makeStory("1", "a");
  latest.published_date = "2014-03-15 00:00:00";
  (void)sync({latest});

  brevio::StoryFeed nothing{0.0, {latest, makeStory("2", "a")}};
  const auto empty = brevio::syncRegister(files, nothing, kToday);
  EXPECT_TRUE(empty.funding.empty());
  EXPECT_TRUE(empty.latestList.empty());
  EXPECT_EQ(empty.counts.funding, 1);  // still counted from the register
  EXPECT_EQ(empty.counts.latest, 0);

  const auto noFeed = brevio::syncRegister(files, std::nullopt, kToday);
  EXPECT_TRUE(noFeed.funding.empty());
  EXPECT_EQ(noFeed.counts.funding, 1);
  EXPECT_EQ(registerSeen(), "1|2014-04-30|a|no|3,\n");

  // A feed without a response is not one that found nothing.
  brevio::StoryFeed unanswered{std::nullopt, {makeStory("2", "a")}};
  EXPECT_EQ(idsOf(brevio::syncRegister(files, unanswered, kToday).funding), Ids{"2"});
}

TEST_F(SyncRegisterTest, RegisterIdsAreComparedAsText) {
  (void)sync({makeStory("7", "a")});
  (void)sync({makeStory("07", "a"), makeStory("7", "a")});
  EXPECT_EQ(registerSeen(), "7|2014-04-30|a|no|3,\n07|2014-04-30|a|no|3,\n");
}

TEST_F(SyncRegisterTest, ExpiredIdMarksEveryRowItHas) {
  addRow(
      "('9', '2014-03-01', 'a', 'no', '3,'), ('9', '2014-05-01', 'a', 'no', '3,'), "
      "('8', '2014-05-01', 'a', 'no', '3,'), ('7', 'None', 'a', 'no', '3,'), "
      "('6', '0000-00-00', 'a', 'no', '3,')");
  EXPECT_TRUE(brevio::markExpiredRead(files, kToday));
  EXPECT_EQ(sqliteCli(store(), "SELECT storedID, read FROM ids ORDER BY id"),
            "9|yes\n9|yes\n8|no\n7|no\n6|no\n");
  const auto results = sync({});
  EXPECT_EQ(results.counts.funding, 3);
}

// Stories whose fields have forms the feed does not promise.
TEST_F(SyncRegisterTest, OddStoryFieldsAreHandledWithoutLoss) {
  Story oddDate = makeStory("1", "a");
  oddDate.expiry_date = "30/04/2014";  // read as no date: listed and never expires
  Story noDigits = makeStory("2", "a");
  noDigits.regions = "everywhere";
  Story twice = makeStory("3", "e");
  Story noId = makeStory("x", "a");
  noId.id.reset();
  Story emptyId = makeStory("", "a");
  Story noLetter = makeStory("4", "a");
  noLetter.category.reset();

  const auto results = sync({oddDate, noDigits, twice, noId, twice, emptyId, noLetter});
  EXPECT_EQ(idsOf(results.funding), (Ids{"1", "2", "<no id>", ""}));
  EXPECT_EQ(idsOf(results.jobs), (Ids{"3", "3"}));  // both listed ...
  EXPECT_EQ(registerSeen(),                         // ... but one row
            "1|30/04/2014|a|no|3,\n"
            "2|2014-04-30|a|no|\n"
            "3|2014-04-30|e|no|3,\n"
            "4|2014-04-30|none|no|3,\n");
  EXPECT_EQ(results.counts, (brevio::UnreadCounts{1, 0, 0, 1, 0, 0}));
  EXPECT_FALSE(brevio::isNew(results, std::nullopt));

  chooseRegions({10});
  EXPECT_EQ(sync({}).counts.funding, 2);  // Nationwide also counts the row without regions
  const auto later = sync({}, CalendarDate{2030, 1, 1});
  ASSERT_EQ(later.unreadRows.size(), 1u);  // the odd date never expires
  EXPECT_EQ(later.unreadRows[0].storedID, "1");
}

}  // namespace
