#pragma once
// Which days of the shown month carry a course's red circle. A day is marked when a listed course
// has that day as its event date: the date text, year-month-day with four, two and two digits.
// Anything else a course list may hold ("None", a date with a time of day, a malformed or
// impossible date, a date outside the calendar's range) marks nothing.

#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/calendar/MonthGrids.h"

namespace brevio {

// A calendar day read from a date text.
struct CourseDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CourseDate&, const CourseDate&) = default;
};

// The day of an exact date text "YYYY-MM-DD" that names a real Gregorian day; nullopt for any
// other text, a trailing time of day included.
[[nodiscard]] std::optional<CourseDate> parseCourseDate(std::string_view text);

// Bit d is set when day d of `shown` is marked; bit 0 is never set. Marks come only from dates
// inside `range`; a shown month outside it has none.
[[nodiscard]] std::bitset<32> markedDays(YearMonth shown, std::span<const std::string> courseDates,
                                         CalendarRange range);

}  // namespace brevio
