// The courses of a day in list order, the tablet day row's title cut and row images, and which
// notices the map marks.

#include <gtest/gtest.h>

#include "views/calendar/DayCourses.h"
#include "views/calendar/NoticeMarkers.h"

namespace brevio {
namespace {

ListEntry header(const std::string& text) { return ListEntry{text, std::nullopt}; }
ListEntry story(const std::string& id, const std::optional<std::string>& title,
                const std::optional<std::string>& eventDate, const std::string& category = "c",
                const std::optional<std::string>& postcode = std::nullopt) {
  Story s;
  s.id = id;
  s.category = category;
  s.title = title;
  s.event_date = eventDate;
  s.postcode = postcode;
  return ListEntry{std::nullopt, s};
}

TEST(DayCoursesTest, TheStoriesOfADayInListOrderWithTheirPositions) {
  const CategoryList courses = {
      header("2026-12-26"),
      story("1", "A", "2026-12-26 00:00:00"),
      story("2", "B", "2026-12-26 00:00:00"),
      story("3", std::nullopt, "2026-12-26"),
      header("2026-12-28 10:30:00"),
      story("4", "Timed", "2026-12-28 10:30:00"),
      header("None"),
      story("5", "Undated", std::nullopt),
  };
  const std::vector<DayCourse> day = coursesOn(courses, "2026-12-26");
  ASSERT_EQ(day.size(), 3u);
  EXPECT_EQ(day[0].position, 1u);
  EXPECT_EQ(day[1].position, 2u);
  EXPECT_EQ(day[2].position, 3u);
  EXPECT_EQ(day[2].story.id, "3");
  EXPECT_TRUE(coursesOn(courses, "2026-12-28").empty()) << "a time of day matches no day";
  EXPECT_TRUE(coursesOn(courses, "None").empty()) << "a course without a date has no day";
}

TEST(DayCoursesTest, TabletTitlesAreCutAtFortyBytesOnACharacterBoundary) {
  const std::string forty(40, 'a');
  struct Case {
    std::optional<std::string> title;
    std::string shown;
  };
  const Case cases[] = {
      {std::nullopt, "No Title"},
      {"", "No Title"},
      {forty, forty},
      {forty + "b", forty + "..."},
      // "é" is two bytes: starting at byte 40 it would be split, so it goes whole.
      {std::string(39, 'a') + "\xC3\xA9" + "z", std::string(39, 'a') + "..."},
      // A three-byte character ending exactly at byte 40 stays.
      {std::string(37, 'a') + "\xE2\x82\xAC" + "z", std::string(37, 'a') + "\xE2\x82\xAC..."},
      // A four-byte character over bytes 38 to 41 goes whole.
      {std::string(37, 'a') + "\xF0\x9F\x8E\xA8", std::string(37, 'a') + "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tabletDayRowTitle(c.title), c.shown) << c.title.value_or("(none)");
  }
}

TEST(NoticeMarkersTest, OnlyNoticesWithPostcodesAreMarked) {
  const CategoryList notices = {
      story("1", "First", std::nullopt, "f", "M1 1AE"),
      story("2", "Second", std::nullopt, "f", "M1 1AE"),
      story("3", std::nullopt, std::nullopt, "f", "M4 5JD"),
      story("4", "", std::nullopt, "f", "SK4 1AA"),
      story("5", "Missing", std::nullopt, "f", std::nullopt),
      story("6", "Empty", std::nullopt, "f", ""),
      story("7", "Blank", std::nullopt, "f", "  "),
      story("8", "None", std::nullopt, "f", "none"),
      story("9", "A course", std::nullopt, "c", "OL1 1NL"),
  };
  const std::vector<NoticeMarker> markers = noticeMarkers(notices);
  std::vector<std::pair<std::string, std::string>> got;
  for (const NoticeMarker& m : markers) got.emplace_back(m.address, m.title);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                     {"M1 1AE, UK", "First"},
                     {"M1 1AE, UK", "Second"},
                     {"M4 5JD, UK", "No Title"},
                     {"SK4 1AA, UK", "No Title"},
                 }));
}

}  // namespace
}  // namespace brevio
