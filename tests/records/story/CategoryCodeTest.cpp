#include "records/story/CategoryCode.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using brevio::categoryByFavouritesKey;
using brevio::categoryByIndex;
using brevio::categoryByLetter;
using brevio::categoryCodes;

TEST(CategoryCode, EntriesAreInIndexOrderWithTheirTitles) {
  const auto& codes = categoryCodes();
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i].index, static_cast<int>(i + 1));

  const auto& funding = codes[0];
  EXPECT_EQ(funding.letter, "a");
  EXPECT_EQ(funding.menuTitlePhone, "Funding, Commissions, Platforms & Calls For Artists");
  EXPECT_EQ(funding.menuTitleTablet, "Funding, Commissions, Plat...");
  EXPECT_EQ(funding.listTitlePhone, "FUNDING...");
  EXPECT_EQ(funding.listTitleTablet, "FUNDING, COMMUNICATIONS...");
  EXPECT_EQ(funding.favouritesKey, "funding");
  EXPECT_EQ(funding.favouritesHeading, "Funding, Communications...");

  const auto& arts = codes[4];
  EXPECT_EQ(arts.letter, "f");
  EXPECT_EQ(arts.menuTitlePhone, "Rudovi Veza");
  EXPECT_EQ(arts.listTitlePhone, "LONELY ARTS...");
  EXPECT_EQ(arts.listTitleTablet, "LONELY ARTS");
  EXPECT_EQ(arts.favouritesKey, "arts");
  EXPECT_EQ(arts.favouritesHeading, "Rudovi Veza");

  const auto& latest = codes[6];
  EXPECT_EQ(latest.letter, std::nullopt);
  EXPECT_EQ(latest.listTitlePhone, "LATEST OPPOR...");
  EXPECT_EQ(latest.listTitleTablet, "LATEST OPPORTUNITIES");
  EXPECT_EQ(latest.favouritesKey, std::nullopt);

  const auto& news = codes[7];
  EXPECT_EQ(news.menuTitlePhone, std::nullopt);  // the phone has no entry 8
  EXPECT_EQ(news.menuTitleTablet, "Velmora News");
  EXPECT_EQ(news.listTitlePhone, std::nullopt);
  EXPECT_EQ(news.listTitleTablet, std::nullopt);
}

struct LetterRow {
  int index;
  const char* letter;
  const char* key;
  const char* heading;
  const char* listPhone;
  const char* listTablet;
};

TEST(CategoryCode, LettersKeysAndIndexesFindTheSameEntry) {
  const LetterRow rows[] = {
      {1, "a", "funding", "Funding, Communications...", "FUNDING...", "FUNDING, COMMUNICATIONS..."},
      {2, "c", "courses", "Workshops & Courses", "WORKSHOPS &...", "WORKSHOPS & COURSES"},
      {3, "d", "websites", "Websites & Services", "WEBSITES &...", "WEBSITES & SERVICES"},
      {4, "e", "jobs", "Jobs & Unpaid Opportunities", "JOBS & UN...",
       "JOBS & UNPAID OPPORTUNITIES"},
      {5, "f", "arts", "Rudovi Veza", "LONELY ARTS...", "LONELY ARTS"},
  };
  for (const LetterRow& row : rows) {
    SCOPED_TRACE(row.letter);
    const auto* byIndex = categoryByIndex(row.index);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_EQ(categoryByLetter(row.letter), byIndex);
    EXPECT_EQ(categoryByFavouritesKey(row.key), byIndex);
    EXPECT_EQ(byIndex->favouritesHeading, row.heading);
    EXPECT_EQ(byIndex->listTitlePhone, row.listPhone);
    EXPECT_EQ(byIndex->listTitleTablet, row.listTablet);
  }
  EXPECT_EQ(categoryByIndex(2)->menuTitlePhone, "Workshops & Courses");
  EXPECT_EQ(categoryByIndex(4)->menuTitleTablet, "Jobs & Unpaid Opportunities");
  EXPECT_EQ(categoryByIndex(6)->menuTitlePhone, "Favourites");
  EXPECT_EQ(categoryByIndex(6)->listTitleTablet, "FAVOURITES");
  EXPECT_EQ(categoryByIndex(7)->menuTitlePhone, "Latest Opportunities");
}

TEST(CategoryCode, UnknownCodesFindNothing) {
  for (int index : {0, 9, -1}) EXPECT_EQ(categoryByIndex(index), nullptr) << index;
  for (const char* letter : {"b", "", "A", "none", "aa"}) {
    EXPECT_EQ(categoryByLetter(letter), nullptr) << letter;
  }
  for (const char* key : {"Funding", "news", "", "favourites"}) {
    EXPECT_EQ(categoryByFavouritesKey(key), nullptr) << key;
  }
}

TEST(CategoryCode, FavouritesKeysFollowTheMenuOrder) {
  std::vector<std::string_view> fromTable;
  for (const auto& code : categoryCodes()) {
    if (code.favouritesKey) fromTable.push_back(*code.favouritesKey);
  }
  const auto& ordered = brevio::favouritesKeysInOrder();
  EXPECT_EQ(std::vector<std::string_view>(ordered.begin(), ordered.end()), fromTable);
  EXPECT_EQ(ordered.front(), "funding");
  EXPECT_EQ(ordered.back(), "arts");
}

}  // namespace
