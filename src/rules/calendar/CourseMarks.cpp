#include "rules/calendar/CourseMarks.h"

namespace brevio {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int number(std::string_view digits) {
  int n = 0;
  for (const char c : digits) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::optional<CourseDate> parseCourseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (!isDigit(text[at])) return std::nullopt;
  }
  const CourseDate date{number(text.substr(0, 4)), number(text.substr(5, 2)),
                        number(text.substr(8, 2))};
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::bitset<32> markedDays(YearMonth shown, std::span<const std::string> courseDates,
                           CalendarRange range) {
  std::bitset<32> marks;
  if (!range.contains(shown)) return marks;
  for (const std::string& text : courseDates) {
    const std::optional<CourseDate> date = parseCourseDate(text);
    if (date && date->year == shown.year && date->month == shown.month) {
      marks.set(static_cast<std::size_t>(date->day));
    }
  }
  return marks;
}

}  // namespace brevio
