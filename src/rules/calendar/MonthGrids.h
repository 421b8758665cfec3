#pragma once
// The month grids of the course calendar. A month is drawn as six weeks of seven days, Monday
// first: 42 cells in reading order, 1 for a day of the month and 0 for a cell outside it. The 1s
// form one unbroken run whose k-th cell is day k.
//
// The app names three year tables, `monthTable2` (2013), `monthTable3` (2014) and `monthTable4`
// (2015). The calendar covers 2013 to 2015 while today's year is one of them; from any other year
// it covers today's year and the two after it, with grids built by the same rule (real Gregorian
// month lengths, leap years included). Every grid is worked out at compile time.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brevio {

// Cells 1 to 42 of a month, held at indices 0 to 41.
using MonthGrid = std::array<std::uint8_t, 42>;

inline constexpr int kGridCells = 42;
inline constexpr int kGridColumns = 7;

// Twelve month grids of one year, read by month number 1 (January) to 12 (December).
struct YearTable {
  std::array<MonthGrid, 12> grids{};

  // The grid of month 1 to 12.
  [[nodiscard]] constexpr const MonthGrid& month(int month) const { return grids.at(month - 1); }
};

// A month of a year; month runs 1 to 12.
struct YearMonth {
  int year = 0;
  int month = 1;
  friend constexpr bool operator==(const YearMonth&, const YearMonth&) = default;
  friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// The number of days of a month of the Gregorian calendar.
[[nodiscard]] constexpr int daysInMonth(int year, int month) {
  namespace c = std::chrono;
  const c::year_month_day_last last{c::year{year} / c::month{static_cast<unsigned>(month)} /
                                    c::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The day of the week of the first of a month: Monday 0, Tuesday 1, ... Sunday 6.
[[nodiscard]] constexpr int firstWeekday(int year, int month) {
  namespace c = std::chrono;
  const c::sys_days first{c::year{year} / c::month{static_cast<unsigned>(month)} / c::day{1}};
  return static_cast<int>(c::weekday{first}.iso_encoding()) - 1;
}

// The grid of any month: cells w+1 to w+n hold 1, where w is the weekday of the first (Monday 0)
// and n the month's length.
[[nodiscard]] constexpr MonthGrid buildMonthGrid(int year, int month) {
  MonthGrid grid{};
  const int first = firstWeekday(year, month);
  const int days = daysInMonth(year, month);
  for (int i = first; i < first + days; ++i) grid[static_cast<std::size_t>(i)] = 1;
  return grid;
}

// The twelve grids of any year.
[[nodiscard]] constexpr YearTable buildYearTable(int year) {
  YearTable table;
  for (int m = 1; m <= 12; ++m)
    table.grids[static_cast<std::size_t>(m - 1)] = buildMonthGrid(year, m);
  return table;
}

inline constexpr YearTable monthTable2 = buildYearTable(2013);
inline constexpr YearTable monthTable3 = buildYearTable(2014);
inline constexpr YearTable monthTable4 = buildYearTable(2015);

// The named table of 2013, 2014 or 2015; nullptr for any other year.
[[nodiscard]] const YearTable* namedYearTable(int year);

// The grid the month view draws for a month: the named table's for 2013 to 2015, otherwise the
// grid built by the same rule.
[[nodiscard]] MonthGrid monthGridFor(YearMonth shown);

// The months the calendar can show: January of firstYear to December of lastYear.
struct CalendarRange {
  int firstYear = 2013;
  int lastYear = 2015;

  [[nodiscard]] constexpr bool contains(YearMonth m) const {
    return m.year >= firstYear && m.year <= lastYear && m.month >= 1 && m.month <= 12;
  }
  friend constexpr bool operator==(const CalendarRange&, const CalendarRange&) = default;
};

inline constexpr CalendarRange kNamedYears{2013, 2015};

// The range for today's year: 2013 to 2015 when today lies in them, else today's year and the two
// years after it.
[[nodiscard]] CalendarRange coveredRange(int todayYear);

// The previous arrow: the month before `shown`, or nullopt when that month lies outside the range
// (January of its first year stays).
[[nodiscard]] std::optional<YearMonth> previousMonth(YearMonth shown, CalendarRange range);
// The next arrow: the month after `shown`, or nullopt when that lies outside the range (December
// of its last year stays).
[[nodiscard]] std::optional<YearMonth> nextMonth(YearMonth shown, CalendarRange range);

// One day of a shown month as the grid places it: row and column counted from 0, the day number,
// and the day's date text, its identifier.
struct DayCell {
  int row = 0;
  int column = 0;
  int day = 0;
  std::string dateText;
  friend bool operator==(const DayCell&, const DayCell&) = default;
};

// The day cells of a grid in reading order: each cell holding 1 is the next day of the month.
[[nodiscard]] std::vector<DayCell> dayCells(const MonthGrid& grid, YearMonth shown);

// The English month names, January first.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The month view's heading: the month's name, a space and the four-digit year ("March 2014").
[[nodiscard]] std::string monthHeading(YearMonth shown);

// The date text of a day: four-digit year, "-", two-digit month, "-", two-digit day
// ("2014-03-05").
[[nodiscard]] std::string dateTextOf(int year, int month, int day);

}  // namespace brevio
