// The tablet scene built from feeds of unusual shape: many stories, odd fields, one story, none,
// and a very long title.

#include <cmath>
#include <string>

#include "TabletScenario.h"
#include "engine/display/Text.h"
#include "views/main_screen/PhoneText.h"
#include "records/story/CategoryCode.h"

namespace scenario {
namespace {

using testsupport::passed;

std::string manyStories(int n) {
  std::string json = "[";
  for (int i = 0; i < n; ++i) {
    if (i) json += ",";
    const char letters[] = {'a', 'c', 'd', 'e', 'f'};
    json += R"({"id": ")" + std::to_string(10000 + i) + R"(", "category": ")" + letters[i % 5] +
            R"(", "title": "Story )" + std::to_string(i) +
            R"(", "published_date": "-1d", "expiry_date": "+9d", "event_date": "+)" +
            std::to_string(1 + i % 20) + R"(d", "regions": "10"})";
  }
  return json + "]";
}

const std::string kLongTitle = std::string(200, 'x');

struct Feed {
  const char* name;
  std::string stories;
};

class TabletBadInput : public TabletScenario {};

TEST_P(TabletBadInput, FiveHundredStoriesListAndScroll) {
  launch(manyStories(500));
  ASSERT_TRUE(tapAndSettle("Latest Opportunities"));
  EXPECT_TRUE(t().shows("Story 0"));
  t().drag(315, 300, 315, 20, Ms{100});
  pump(5000);
  EXPECT_LT(scene()->listPanel().y(), -200);
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  EXPECT_TRUE(t().shows("Story 1"));
  EXPECT_DOUBLE_EQ(scene()->listPanel().y(), 0) << "a new list starts at the top";
}

// The month view and the map cover the list panel: the wheel over the month view scrolls
// nothing, as a touch there drags nothing, and over the map it zooms the map; the list beneath
// stays either way. Over the list itself it scrolls the list.
TEST_P(TabletBadInput, TheWheelOverTheMonthViewOrTheMapLeavesTheListWhereItWas) {
  launch(manyStories(200));
  for (const char* entry : {"Workshops & Courses", "Rudovi Veza"}) {
    SCOPED_TRACE(entry);
    ASSERT_TRUE(tapAndSettle(entry));
    ASSERT_TRUE(t().wheel(315, 200, -40)) << "the list scrolls";
    const double y = scene()->listPanel().y();
    EXPECT_LT(y, 0);
    const bool month = std::string(entry) == "Workshops & Courses";
    ASSERT_TRUE(passed(t().tapImage(month ? "images/monthBtn@2.png" : "images/mapBtn@2.png")));
    pump(300);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t().wheel(315, 200, -100), !month);
    EXPECT_EQ(scene()->listPanel().y(), y) << "the list beneath stays";
    ASSERT_TRUE(passed(t().tapImage("images/listBtn@2.png")));
    pump(300);
  }
}

TEST_P(TabletBadInput, RowBackgroundsGoByPlaceInTheWholeList) {
  launch(manyStories(4));
  ASSERT_TRUE(tapAndSettle("Latest Opportunities"));
  auto& f = t().finder();
  EXPECT_EQ(f.images("images/locRects1.png").size(), 1u) << "the first row's top corners";
  EXPECT_EQ(f.images("images/locRects2.png").size(), 2u) << "the rows between";
  EXPECT_EQ(f.images("images/locRects3.png").size(), 1u) << "the last row's bottom corners";
  EXPECT_TRUE(f.images("images/locRects4.png").empty());
}

TEST_P(TabletBadInput, OddFieldsShowTheirFallbacks) {
  launch(R"([
    {"id": "1", "category": "a", "title": "", "published_date": "-1d", "regions": "10"},
    {"category": "a", "title": null, "text": 7, "published_date": "nonsense", "regions": ""},
    {"id": 3, "category": "z", "title": "Unknown letter", "published_date": "-1d"},
    {"id": "4", "category": "c", "title": "No event date", "published_date": "-1d",
     "regions": "10"}
  ])");
  ASSERT_TRUE(tapAndSettle("Funding, Commissions, Plat..."));
  EXPECT_EQ(t().finder().texts("No Title").size(), 2u);
  ASSERT_TRUE(tapAndSettle("No Title", 2));
  EXPECT_EQ(headerTitle(), "NO TITLE") << "the story without an id opens from its row";
  ASSERT_TRUE(passed(t().tapImage("images/backBtn@2.png")));
  pump(300);
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  EXPECT_TRUE(t().shows("None")) << "the header of a story without an event date";
  EXPECT_TRUE(t().shows("No event date"));
}

TEST_P(TabletBadInput, OneStoryAndNoneShowTheirListsAndEmptyTexts) {
  launch(R"([{"id": "1", "category": "d", "title": "Only one", "published_date": "-1d",
              "regions": "10"}])");
  ASSERT_TRUE(tapAndSettle("Websites & Services"));
  EXPECT_TRUE(t().shows("Only one"));
  EXPECT_EQ(t().finder().images("images/locRects4.png").size(), 1u);
  pump(300);
  ASSERT_TRUE(tapAndSettle("Jobs & Unpaid Opportunities"));
  EXPECT_TRUE(t().shows("No items found for"));
  EXPECT_TRUE(t().shows("Please try again later."));
  pump(300);
  ASSERT_TRUE(tapAndSettle("Favourites"));
  EXPECT_TRUE(t().shows("You currently have"));
  EXPECT_FALSE(t().finder().images("images/editBtn@2.png").empty());
}

TEST_P(TabletBadInput, AFeedWithNoCurrentStoryShowsEveryListEmpty) {
  // A reply with no story at all is no feed (the launch asks to retry); one whose stories have
  // all expired gives the scene nothing to list.
  launch(R"([{"id": "1", "category": "a", "title": "Gone", "published_date": "-30d",
              "expiry_date": "-5d", "regions": "10"}])");
  for (const char* entry : {"Funding, Commissions, Plat...", "Latest Opportunities"}) {
    ASSERT_TRUE(tapAndSettle(entry));
    EXPECT_TRUE(t().shows("No items found for")) << entry;
    pump(300);
  }
}

TEST_P(TabletBadInput, ALongTitleIsCutInTheHeaderAndToItsRow) {
  launch(R"([{"id": "1", "category": "e", "title": ")" + kLongTitle +
         R"(", "published_date": "-1d", "regions": "10"}])");
  ASSERT_TRUE(tapAndSettle("Jobs & Unpaid Opportunities"));
  const auto rows = t().finder().textsContaining(kLongTitle.substr(0, 20));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_LE(rows[0].bounds.height(), brevio::TabletListView::kTallestRowHeight)
      << "the title is cut to its row";
  const auto* shown = dynamic_cast<const engine::Text*>(rows[0].object);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->text().ends_with("...")) << shown->text();
  ASSERT_TRUE(tapAndSettle(shown->text()));
  EXPECT_EQ(headerTitle(), std::string(28, 'X') + "...");
}

TEST_P(TabletBadInput, ATitleTooLongForTheTallestRowShowsOnlyWholeLines) {
  const std::string title = "A call that goes on and on and on " + std::string(300, 'w');
  launch(R"([{"id": "1", "category": "a", "title": ")" + title +
         R"(", "published_date": "-1d", "regions": "10"}])");
  ASSERT_TRUE(tapAndSettle("Funding, Commissions, Plat..."));
  const auto rows = t().finder().textsContaining("A call that goes on and on and on");
  ASSERT_EQ(rows.size(), 1u);
  const auto* text = dynamic_cast<const engine::Text*>(rows[0].object);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->text().ends_with("...")) << "the title is cut to its row, and says so";
  // Nothing clips the cut title: it shows whole lines, as many as the tallest row holds.
  EXPECT_DOUBLE_EQ(text->contentHeight(), text->height());
  const double lines = text->height() / brevio::lineHeight(text->style());
  EXPECT_NEAR(lines, std::round(lines), 0.1) << "the text takes " << lines << " lines";
  EXPECT_LE(std::round(lines), brevio::TabletListView::kMostTitleLines);
  EXPECT_GE(std::round(lines), 1);
}

TEST_P(TabletBadInput, LongContactLabelsStayOnTheirButtons) {
  const std::string tel =
      "0191 498 0101 or 07700 900 123, weekdays 9am to 5pm only, ask for the studio manager";
  launch(R"([{"id": "1", "category": "a", "title": "Contacts", "published_date": "-1d",
              "regions": "10", "contact_email": "ab@example.org", "contact_tel": ")" +
         tel + R"(", "contact_url": "http://)" + std::string(60, 'w') + R"(.example.org"}])");
  ASSERT_TRUE(tapAndSettle("Funding, Commissions, Plat..."));
  ASSERT_TRUE(tapAndSettle("Contacts"));
  auto& f = t().finder();
  const auto buttons = f.images("images/velmoraBlank.png");
  ASSERT_EQ(buttons.size(), 4u) << "e-mail, phone, web site and share";
  struct Label {
    const char* part;
    bool whole;  // the label is this text, not only holds it
  };
  for (const Label l : {Label{"ab@example.org", true}, Label{"0191 498 0101", false},
                        Label{"http://www", false}, Label{"Share", true}}) {
    const auto labels = l.whole ? f.texts(l.part) : f.textsContaining(l.part);
    ASSERT_EQ(labels.size(), 1u) << l.part;
    const auto& label = labels[0].bounds;
    const engine::Found* under = nullptr;
    for (const auto& b : buttons) {
      if (b.bounds.yMin <= labels[0].centreY() && labels[0].centreY() <= b.bounds.yMax) under = &b;
    }
    ASSERT_NE(under, nullptr) << l.part;
    EXPECT_GE(label.xMin, under->bounds.xMin) << l.part;
    EXPECT_LE(label.xMax, under->bounds.xMax) << l.part;
  }
  const auto phone = f.textsContaining("0191 498 0101")[0];
  t().tapAt(phone.centreX(), phone.centreY());
  pump(100);
  ASSERT_NE(t().alert(), nullptr) << "the cut label's button still answers";
  EXPECT_EQ(t().alert()->message, "We're sorry but ringing numbers is not supported on tablets.");
}

TEST(TabletRows, RowHeightsFollowTheLinesTheTitleTakes) {
  struct Case {
    int lines;
    double row;
  };
  for (const Case c : {Case{1, 20}, Case{2, 30}, Case{3, 40}, Case{4, 40}, Case{9, 40}}) {
    EXPECT_EQ(brevio::TabletListView::rowHeightFor(c.lines), c.row) << c.lines;
  }
}

// Titles of one, two, three and five lines in the bundled font: rows of 20, 30, 40 and 40
// points, each title inside its row, the longest cut after a whole word with "...".
TEST_P(TabletBadInput, RowsAreAsHighAsTheirTitlesLines) {
  const std::string five =
      "Five lines: a website and services title that is so very long that it wraps onto a "
      "second line, a third line, a fourth line and then even a fifth line of the row which "
      "cannot show it all";
  launch(R"([
    {"id": "1", "category": "d", "title": "One line", "published_date": "-1d", "regions": "10"},
    {"id": "2", "category": "d", "published_date": "-1d", "regions": "10",
     "title": "Two lines: a website title that is long enough to wrap onto a second line"},
    {"id": "3", "category": "d", "published_date": "-1d", "regions": "10",
     "title": "Three lines: a website and services title that is long enough to wrap onto a second line and then a third line too"},
    {"id": "4", "category": "d", "published_date": "-1d", "regions": "10", "title": ")" + five +
         R"("}
  ])");
  ASSERT_TRUE(tapAndSettle("Websites & Services"));
  const auto& rows = scene()->list()->content()->children();
  ASSERT_EQ(rows.size(), 4u);
  const double heights[] = {20, 30, 40, 40};
  int cut = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* row = dynamic_cast<engine::Group*>(rows[i].get());
    ASSERT_NE(row, nullptr);
    const engine::Bounds ground = row->child(0)->contentBounds();
    const double scale = ground.height() / row->child(0)->localBounds().height();
    EXPECT_NEAR(row->child(0)->localBounds().height(), heights[i], 1e-9) << i;
    auto* title = dynamic_cast<engine::Text*>(row->child(1).get());
    ASSERT_NE(title, nullptr);
    const engine::Bounds text = title->contentBounds();
    EXPECT_GT(text.yMin, ground.yMin + scale * 0.5) << i << " clear of the row's top";
    EXPECT_LT(text.yMax, ground.yMax - scale * 0.5) << i << " clear of the row's bottom";
    const std::string& shown = title->text();
    if (shown.ends_with("...")) {
      const std::string kept = shown.substr(0, shown.size() - 3);
      EXPECT_TRUE(five.starts_with(kept) && five[kept.size()] == ' ') << shown;
      ++cut;
    }
  }
  EXPECT_EQ(cut, 1) << "only the five-line title is cut";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TabletBadInput, ::testing::Values("tablet", "tablet3"));

}  // namespace
}  // namespace scenario
