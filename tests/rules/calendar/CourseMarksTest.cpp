// Which days of the shown month carry a red circle: only days that a listed course names by its
// exact date text, inside the calendar's range.

#include <gtest/gtest.h>

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "rules/calendar/CourseMarks.h"

namespace brevio {
namespace {

std::bitset<32> days(std::initializer_list<int> list) {
  std::bitset<32> out;
  for (const int d : list) out.set(static_cast<std::size_t>(d));
  return out;
}

TEST(CourseMarksTest, OnlyListedDatesOfTheShownMonthAreMarked) {
  const std::vector<std::string> dates = {"2014-03-05", "2014-03-05", "2014-03-05", "None",
                                          "2014-03-31", "2014-04-05", "2013-03-07", "2014-03-01"};
  EXPECT_EQ(markedDays({2014, 3}, dates, kNamedYears), days({1, 5, 31}));
  EXPECT_EQ(markedDays({2014, 4}, dates, kNamedYears), days({5}));
  EXPECT_EQ(markedDays({2014, 5}, dates, kNamedYears), days({}));
  EXPECT_EQ(markedDays({2014, 3}, {}, kNamedYears), days({}));
}

TEST(CourseMarksTest, CoursesAcrossTheTurnOfTheYearAreMarkedInTheirMonths) {
  const CalendarRange range = coveredRange(2026);
  const std::vector<std::string> dates = {"2026-12-31", "2027-01-02", "2028-02-29"};
  EXPECT_EQ(markedDays({2026, 12}, dates, range), days({31}));
  EXPECT_EQ(markedDays({2027, 1}, dates, range), days({2}));
  EXPECT_EQ(markedDays({2028, 2}, dates, range), days({29}));
}

TEST(CourseMarksTest, DatesOutsideTheRangeMarkNothing) {
  const std::vector<std::string> dates = {"2025-12-05", "2029-01-05", "2012-12-05", "2016-01-05"};
  EXPECT_EQ(markedDays({2025, 12}, dates, coveredRange(2026)), days({}));
  EXPECT_EQ(markedDays({2029, 1}, dates, coveredRange(2026)), days({}));
  EXPECT_EQ(markedDays({2012, 12}, dates, kNamedYears), days({}));
  EXPECT_EQ(markedDays({2016, 1}, dates, kNamedYears), days({}));
}

TEST(CourseMarksTest, BadDateTextsMarkNothingAndReadAsNoDate) {
  // Each text seems to name a day of March 2014 (or February for the day checks).
  struct Case {
    const char* text;
    YearMonth shown;
  };
  const Case cases[] = {
      {"2014-03-05 10:00:00", {2014, 3}},  // a time of day
      {"2014-03-05 00:00:00", {2014, 3}},  // not cleaned: still carries its time
      {"2014-03-05T00:00", {2014, 3}},
      {"2014-3-5", {2014, 3}},  // not padded
      {"2014-03-5", {2014, 3}},
      {"2014/03/05", {2014, 3}},
      {"20140305", {2014, 3}},
      {" 2014-03-05", {2014, 3}},
      {"2014-03-05 ", {2014, 3}},
      {"2014-03-0x", {2014, 3}},
      {"+014-03-05", {2014, 3}},
      {"2014-03-32", {2014, 3}},  // no such day
      {"2014-03-00", {2014, 3}},
      {"2014-02-29", {2014, 2}},  // not a leap year
      {"2014-13-01", {2014, 3}},
      {"2014-00-01", {2014, 3}},
      {"0000-00-00", {2014, 3}},
      {"None", {2014, 3}},
      {"none", {2014, 3}},
      {"", {2014, 3}},
      {"２０14-03-05", {2014, 3}},  // full-width digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseCourseDate(c.text), std::nullopt);
    const std::vector<std::string> dates = {c.text};
    EXPECT_EQ(markedDays(c.shown, dates, kNamedYears), days({}));
  }
}

TEST(CourseMarksTest, GoodDateTextsReadAsTheirDay) {
  EXPECT_EQ(parseCourseDate("2014-03-05"), (CourseDate{2014, 3, 5}));
  EXPECT_EQ(parseCourseDate("2028-02-29"), (CourseDate{2028, 2, 29}));
  EXPECT_EQ(parseCourseDate("2015-12-31"), (CourseDate{2015, 12, 31}));
}

}  // namespace
}  // namespace brevio
