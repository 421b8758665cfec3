// A list row acts on the story it shows, even when the scene's results have changed under it
// since it was drawn (a resume poll's sync with a new feed, "Mark All"): the right story opens,
// one that has left the feed opens from the row, and counts drop once and never below zero.

#include <algorithm>

#include "PhoneScenario.h"
#include "services/storage/LocalStores.h"

namespace scenario {
namespace {

using testsupport::passed;

const char* const kStories = R"([
  {"id": "9201", "category": "a", "title": "First Call", "text": "The first.",
   "published_date": "-20d", "expiry_date": "+10d", "regions": "10"},
  {"id": "9202", "category": "a", "title": "Second Call", "text": "The second.",
   "published_date": "-20d", "expiry_date": "+10d", "regions": "10"},
  {"id": "9203", "category": "a", "title": "Third Call", "text": "The third.",
   "published_date": "-20d", "expiry_date": "+10d", "regions": "10"}
])";

constexpr const char* kFunding = "Funding, Commissions, Platforms & Calls For Artists";

class StaleRows : public PhoneScenario {
 protected:
  void SetUp() override {
    launch(std::string(kStories));
    ASSERT_EQ(menuCount(kFunding), 3);
    ASSERT_TRUE(tapAndSettle(kFunding));
    ASSERT_TRUE(rowIsNew("First Call"));
  }
  // The resume poll syncs with the feed as it is now, while the list stays as it was drawn.
  void pollSyncs() {
    app().mavrel().feedState().resumeActive = true;
    pump(6200);
    ASSERT_FALSE(app().mavrel().feedState().resumeActive);
  }
  // A new feed without story `id`, as a refresh may bring.
  void dropFromFeed(const std::string& id) {
    auto& stories = app().mavrel().feedState().infoArray->result;
    std::erase_if(stories, [&](const brevio::Story& s) { return s.id == id; });
  }
  void back() {
    ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
    pump(300);
  }
};

TEST_F(StaleRows, ARowOpensTheStoryItShowsAfterThePositionsMoved) {
  dropFromFeed("9201");
  pollSyncs();
  EXPECT_TRUE(t().shows("First Call")) << "the list shows what it was drawn with";
  ASSERT_TRUE(tapAndSettle("Second Call"));  // drawn second; the second entry is now "Third Call"
  EXPECT_TRUE(t().shows("SECOND CALL..."));
  EXPECT_TRUE(t().shows("The second."));
  back();
  ASSERT_TRUE(tapAndSettle("Third Call"));  // drawn third; there is no third entry now
  EXPECT_TRUE(t().shows("THIRD CALL..."));
}

TEST_F(StaleRows, AStoryThatLeftTheFeedOpensFromItsRow) {
  dropFromFeed("9201");
  pollSyncs();
  ASSERT_TRUE(tapAndSettle("First Call"));
  EXPECT_TRUE(t().shows("FIRST CALL..."));
  EXPECT_TRUE(t().shows("The first."));
  back();
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  // Counts are of the register: the row was unread and now is read.
  EXPECT_EQ(menuCount(kFunding), 2);
}

TEST_F(StaleRows, AfterMarkAllARowDrawnNewLowersNoCount) {
  ASSERT_TRUE(brevio::markAllRead(engine_->files()));
  pollSyncs();
  EXPECT_EQ(scene()->data().results.counts.funding, 0);
  ASSERT_TRUE(tapAndSettle("Second Call"));
  EXPECT_TRUE(t().shows("SECOND CALL..."));
  EXPECT_EQ(scene()->data().results.counts.funding, 0) << "never below zero";
  back();
  EXPECT_FALSE(rowIsNew("Second Call"));
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  EXPECT_EQ(menuCount(kFunding), 0);
}

}  // namespace
}  // namespace scenario
