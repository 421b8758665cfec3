#include "rules/calendar/MonthGrids.h"

#include <cstdio>

namespace brevio {

namespace {

// The grids must hold what the calendar promises: checked when this file is compiled.
constexpr int onesIn(const MonthGrid& grid) {
  int n = 0;
  for (const std::uint8_t cell : grid) n += cell;
  return n;
}
static_assert(onesIn(monthTable3.month(12)) == 31 && monthTable3.month(12)[0] == 1);
static_assert(onesIn(monthTable2.month(2)) == 28 && onesIn(buildMonthGrid(2028, 2)) == 29);

}  // namespace

const YearTable* namedYearTable(int year) {
  switch (year) {
    case 2013:
      return &monthTable2;
    case 2014:
      return &monthTable3;
    case 2015:
      return &monthTable4;
    default:
      return nullptr;
  }
}

MonthGrid monthGridFor(YearMonth shown) {
  if (const YearTable* table = namedYearTable(shown.year)) return table->month(shown.month);
  return buildMonthGrid(shown.year, shown.month);
}

CalendarRange coveredRange(int todayYear) {
  if (todayYear >= kNamedYears.firstYear && todayYear <= kNamedYears.lastYear) return kNamedYears;
  return CalendarRange{todayYear, todayYear + 2};
}

std::optional<YearMonth> previousMonth(YearMonth shown, CalendarRange range) {
  const YearMonth before =
      shown.month > 1 ? YearMonth{shown.year, shown.month - 1} : YearMonth{shown.year - 1, 12};
  if (!range.contains(before)) return std::nullopt;
  return before;
}

std::optional<YearMonth> nextMonth(YearMonth shown, CalendarRange range) {
  const YearMonth after =
      shown.month < 12 ? YearMonth{shown.year, shown.month + 1} : YearMonth{shown.year + 1, 1};
  if (!range.contains(after)) return std::nullopt;
  return after;
}

std::vector<DayCell> dayCells(const MonthGrid& grid, YearMonth shown) {
  std::vector<DayCell> cells;
  int day = 0;
  for (int i = 0; i < kGridCells; ++i) {
    if (grid[static_cast<std::size_t>(i)] != 1) continue;
    ++day;
    cells.push_back(
        DayCell{i / kGridColumns, i % kGridColumns, day, dateTextOf(shown.year, shown.month, day)});
  }
  return cells;
}

std::string monthHeading(YearMonth shown) {
  char year[16];
  std::snprintf(year, sizeof year, "%04d", shown.year);
  return std::string(kMonthNames.at(static_cast<std::size_t>(shown.month - 1))) + ' ' + year;
}

std::string dateTextOf(int year, int month, int day) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

}  // namespace brevio
