// What the phone's menu and list rows show, from a scene's data: titles with their fallbacks,
// the counts, the Workshops headers, the Favourites headings and the "NEW" rule.

#include <gtest/gtest.h>

#include "views/main_screen/PhoneRows.h"

namespace brevio {
namespace {

Story story(std::optional<std::string> id, std::optional<std::string> title,
            std::string letter = "a") {
  Story s;
  s.id = std::move(id);
  s.title = std::move(title);
  s.category = std::move(letter);
  return s;
}

RegisterRow unread(std::string id, std::string letter, std::string read = "no") {
  RegisterRow r;
  r.storedID = std::move(id);
  r.category = std::move(letter);
  r.read = std::move(read);
  return r;
}

TEST(PhoneRows, TitlesFallBackAndFavouritesReadBackTheirStoredForm) {
  struct {
    std::optional<std::string> title;
    std::string shown;
  } feed[] = {
      {std::nullopt, "No Title"}, {"", "No Title"}, {"Open call", "Open call"}, {"none", "none"}};
  for (const auto& c : feed) EXPECT_EQ(storyRowTitle(c.title), c.shown);
  EXPECT_EQ(favouriteRowTitle("none"), "No Title");
  EXPECT_EQ(favouriteRowTitle("Tom#s Show"), "Tom's Show");
  EXPECT_EQ(favouriteRowTitle(""), "No Title");
}

TEST(PhoneRows, CountsShowInBracketsAndComeFromTheirSource) {
  EXPECT_EQ(countText(0), "(0)");
  EXPECT_EQ(countText(12), "(12)");
  SceneData data;
  data.results.counts.funding = 3;
  data.results.counts.courses = 4;
  data.results.counts.arts = 5;
  data.results.counts.latest = 2;
  data.favourites.favouriteCount = 7;
  EXPECT_EQ(menuCount(data, 1), 3);
  EXPECT_EQ(menuCount(data, 2), 4);
  EXPECT_EQ(menuCount(data, 5), 5);
  EXPECT_EQ(menuCount(data, 6), 7);
  EXPECT_EQ(menuCount(data, 7), 2);
}

TEST(PhoneRows, ListRowsCarryHeadersBadgesAndIds) {
  SceneData data;
  data.results.courses = {ListEntry{"2014-03-05", std::nullopt},
                          ListEntry{std::nullopt, story("7", "Life drawing", "c")},
                          ListEntry{"None", std::nullopt},
                          ListEntry{std::nullopt, story("8", std::nullopt, "c")}};
  data.results.unreadRows = {unread("8", "c"), unread("7", "c", "yes")};
  const auto rows = listRows(data, 2);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].isHeader);
  EXPECT_EQ(rows[0].text, "5-3-2014");
  EXPECT_FALSE(rows[1].isNew) << "a read row is not new";
  EXPECT_EQ(rows[1].letter, "c");
  EXPECT_EQ(rows[2].text, "None");
  EXPECT_EQ(rows[3].text, "No Title");
  EXPECT_TRUE(rows[3].isNew);
  EXPECT_EQ(rows[3].unreadRow, std::optional<std::size_t>(0));
  EXPECT_TRUE(listRows(data, 9).empty());
}

TEST(PhoneRows, FavouritesRowsHaveHeadingsAndNeverABadge) {
  SceneData data;
  Favourite f;
  f.storyID = "8";
  f.title = "It#s here";
  data.favourites.list = {FavouritesEntry{"Jobs & Unpaid Opportunities", std::nullopt},
                          FavouritesEntry{std::nullopt, f}};
  data.results.unreadRows = {unread("8", "e")};
  const auto rows = listRows(data, 6);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].isHeader);
  EXPECT_EQ(rows[0].text, "Jobs & Unpaid Opportunities");
  EXPECT_EQ(rows[1].text, "It's here");
  EXPECT_EQ(rows[1].storyId, std::optional<std::string>("8"));
  EXPECT_FALSE(rows[1].isNew);
}

TEST(PhoneRows, LongTitlesTakeTwoLines) {
  ListRowModel row;
  row.text = std::string(32, 'x');
  EXPECT_FALSE(row.twoLineTitle());
  row.text += "x";
  EXPECT_TRUE(row.twoLineTitle());
}

}  // namespace
}  // namespace brevio
