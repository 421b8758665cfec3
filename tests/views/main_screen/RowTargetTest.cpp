// Finding a row's record again in the current results, by id (stories) or row key (favourites).

#include "views/main_screen/RowTarget.h"

#include <gtest/gtest.h>

#include "records/story/CategoryCode.h"

namespace {

using brevio::DetailRecord;
using brevio::Favourite;
using brevio::ListEntry;
using brevio::Story;

Story story(std::optional<std::string> id, const std::string& title) {
  Story s;
  s.id = std::move(id);
  s.category = "c";
  s.title = title;
  return s;
}

Favourite favourite(std::int64_t key, const std::string& storyId) {
  Favourite f;
  f.id = key;
  f.category = "jobs";
  f.storyID = storyId;
  return f;
}

TEST(RowTarget, TheRecordIsFoundAgainByItsIdWhereverItNowStands) {
  brevio::SyncResults results;
  results.courses = {ListEntry{"2014-03-20", {}}, ListEntry{{}, story("2", "Two")},
                     ListEntry{"2014-03-21", {}}, ListEntry{{}, story("1", "One, sent again")},
                     ListEntry{{}, story(std::nullopt, "No id")}};
  results.latestList = {ListEntry{{}, story("1", "One")}};
  // The Workshops list as a day list (phone) or day rows (tablet) find a course again in it:
  // day headers, a timed one, and the undated courses under "None".
  brevio::SyncResults dayResults;
  dayResults.courses = {ListEntry{"2026-12-26", {}},
                        ListEntry{{}, story("1", "A")},
                        ListEntry{{}, story("2", "B")},
                        ListEntry{{}, story("3", "C")},
                        ListEntry{"2026-12-28 10:30:00", {}},
                        ListEntry{{}, story("4", "Timed")},
                        ListEntry{"None", {}},
                        ListEntry{{}, story("5", "Undated")}};
  brevio::FavouritesLoad favourites;
  favourites.list = {brevio::FavouritesEntry{"Jobs & Unpaid Opportunities", {}},
                     brevio::FavouritesEntry{{}, favourite(7, "1")},
                     brevio::FavouritesEntry{{}, favourite(3, "1")}};
  struct Case {
    const char* what;
    const brevio::SyncResults& in;
    int list;
    DetailRecord drawn;
    std::optional<std::size_t> position;
  } cases[] = {
      {"moved behind a header", results, 2, story("1", "One"), 3},
      {"where it was", results, 2, story("2", "Two"), 1},
      {"gone from the list", results, 2, story("9", "Nine"), std::nullopt},
      {"without an id", results, 2, story(std::nullopt, "No id"), std::nullopt},
      {"in Latest", results, brevio::kLatestIndex, story("1", "One"), 0},
      {"a list without it", results, 1, story("1", "One"), std::nullopt},
      {"a favourite by its row key, not its story's id", results, brevio::kFavouritesIndex,
       favourite(3, "1"), 2},
      {"a deleted favourite", results, brevio::kFavouritesIndex, favourite(5, "1"), std::nullopt},
      {"a favourite outside the favourites", results, 2, favourite(3, "1"), std::nullopt},
      {"a course of a day, behind a timed header", dayResults, brevio::kCoursesIndex,
       story("4", "Timed"), 5},
      {"a course of a day gone since", dayResults, brevio::kCoursesIndex, story("9", "Nine"),
       std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brevio::currentPosition(c.in, favourites, c.list, c.drawn), c.position) << c.what;
  }
}

}  // namespace
