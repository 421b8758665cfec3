// The month grids: the three named years, any year by the same rule, the covered range and the
// arrows at its ends, and how the month view reads a grid into day cells.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/calendar/MonthGrids.h"

namespace brevio {
namespace {

// The cells (1 to 42) that hold 1, in order.
std::vector<int> dayCellNumbers(const MonthGrid& grid) {
  std::vector<int> out;
  for (int i = 0; i < kGridCells; ++i) {
    if (grid[static_cast<std::size_t>(i)] == 1) out.push_back(i + 1);
  }
  return out;
}

std::vector<int> run(int first, int last) {
  std::vector<int> out;
  for (int c = first; c <= last; ++c) out.push_back(c);
  return out;
}

TEST(MonthGridsTest, ExampleMonthsStartOnTheirWeekdayAndRunUnbroken) {
  struct Case {
    const YearTable* table;
    int year, month, firstCell, lastCell;
  };
  const Case cases[] = {
      {&monthTable2, 2013, 1, 2, 32},  // Tuesday
      {&monthTable2, 2013, 4, 1, 30},  // Monday
      {&monthTable2, 2013, 9, 7, 36},  // Sunday
      {&monthTable3, 2014, 2, 6, 33},  // Saturday
      {&monthTable3, 2014, 12, 1, 31}, {&monthTable4, 2015, 2, 7, 34},
      {&monthTable4, 2015, 3, 7, 37},  // the latest a run can end
      {&monthTable4, 2015, 12, 2, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(dayCellNumbers(c.table->month(c.month)), run(c.firstCell, c.lastCell));
    EXPECT_EQ(monthGridFor({c.year, c.month}), c.table->month(c.month));
  }
}

TEST(MonthGridsTest, NamedYearsHoldEveryMonthsDaysAndNoLeapDay) {
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const YearTable* table : {&monthTable2, &monthTable3, &monthTable4}) {
    for (int m = 1; m <= 12; ++m) {
      const std::vector<int> cells = dayCellNumbers(table->month(m));
      ASSERT_FALSE(cells.empty());
      EXPECT_EQ(cells, run(cells.front(), cells.front() + lengths[m - 1] - 1)) << "month " << m;
      EXPECT_LE(cells.back(), 37);
    }
  }
}

TEST(MonthGridsTest, NamedTablesExistOnlyForTheirYears) {
  EXPECT_EQ(namedYearTable(2013), &monthTable2);
  EXPECT_EQ(namedYearTable(2014), &monthTable3);
  EXPECT_EQ(namedYearTable(2015), &monthTable4);
  for (const int year : {2012, 2016, 2026, 2028}) EXPECT_EQ(namedYearTable(year), nullptr) << year;
}

TEST(MonthGridsTest, OtherYearsFollowTheGregorianRuleWithLeapYears) {
  struct Case {
    int year, month, firstCell, lastCell;
  };
  const Case cases[] = {
      {2028, 2, 2, 30},                     // leap: Tuesday 1 to Tuesday 29
      {2027, 2, 1, 28},                     // Monday, four full weeks
      {2000, 2, 2, 30},                     // a century divisible by 400 is leap
      {2100, 2, 1, 28},                     // a century that is not
      {2026, 3, 7, 37},                     // 31 days from a Sunday
      {2026, 12, 2, 32}, {2027, 1, 5, 35},  // Friday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(dayCellNumbers(monthGridFor({c.year, c.month})), run(c.firstCell, c.lastCell));
  }
}

TEST(MonthGridsTest, EachMonthStartsWhereThePreviousEnded) {
  // The weekday of every first follows from the month before: a wrong weekday or month length
  // anywhere breaks the chain, year ends included.
  int expectedFirst = dayCellNumbers(buildMonthGrid(2012, 1)).front();
  for (int y = 2012; y <= 2031; ++y) {
    const YearTable table = buildYearTable(y);
    for (int m = 1; m <= 12; ++m) {
      const std::vector<int> cells = dayCellNumbers(table.month(m));
      ASSERT_FALSE(cells.empty());
      EXPECT_EQ(cells.front(), expectedFirst) << y << "-" << m;
      EXPECT_EQ(static_cast<int>(cells.size()), daysInMonth(y, m)) << y << "-" << m;
      expectedFirst = (cells.back() % 7) + 1;
    }
  }
}

TEST(MonthGridsTest, CoveredRangeIsTheNamedYearsOrTodaysYearAndTheNextTwo) {
  struct Case {
    int todayYear;
    CalendarRange range;
  };
  const Case cases[] = {
      {2013, {2013, 2015}}, {2014, {2013, 2015}}, {2015, {2013, 2015}},
      {2012, {2012, 2014}}, {2016, {2016, 2018}}, {2026, {2026, 2028}},
  };
  for (const Case& c : cases) EXPECT_EQ(coveredRange(c.todayYear), c.range) << c.todayYear;
}

TEST(MonthGridsTest, ArrowsStepOneMonthAndStopAtTheRangesEnds) {
  using M = std::optional<YearMonth>;
  struct Case {
    const char* what;
    int todayYear;
    YearMonth shown;
    M previous, next;
  };
  const Case cases[] = {
      {"first month of the named years", 2014, {2013, 1}, std::nullopt, YearMonth{2013, 2}},
      {"last month of the named years", 2014, {2015, 12}, YearMonth{2015, 11}, std::nullopt},
      {"December 2013 to January 2014", 2014, {2013, 12}, YearMonth{2013, 11}, YearMonth{2014, 1}},
      {"January 2015 back to December 2014",
       2015,
       {2015, 1},
       YearMonth{2014, 12},
       YearMonth{2015, 2}},
      {"mid-year", 2013, {2014, 6}, YearMonth{2014, 5}, YearMonth{2014, 7}},
      {"today's January is the first", 2026, {2026, 1}, std::nullopt, YearMonth{2026, 2}},
      {"December reaches next January", 2026, {2026, 12}, YearMonth{2026, 11}, YearMonth{2027, 1}},
      {"January goes back to December", 2026, {2027, 1}, YearMonth{2026, 12}, YearMonth{2027, 2}},
      {"the third year's December is the last",
       2026,
       {2028, 12},
       YearMonth{2028, 11},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CalendarRange range = coveredRange(c.todayYear);
    EXPECT_EQ(previousMonth(c.shown, range), c.previous);
    EXPECT_EQ(nextMonth(c.shown, range), c.next);
  }
}

TEST(MonthGridsTest, TheArrowsWalkEveryMonthOfTheRangeOnceEachWay) {
  for (const int todayYear : {2014, 2026}) {
    const CalendarRange range = coveredRange(todayYear);
    std::vector<YearMonth> forward{{range.firstYear, 1}};
    while (const auto after = nextMonth(forward.back(), range)) forward.push_back(*after);
    std::vector<YearMonth> backward{{range.lastYear, 12}};
    while (const auto before = previousMonth(backward.back(), range)) backward.push_back(*before);

    ASSERT_EQ(forward.size(), 36u) << todayYear;
    EXPECT_EQ(forward.back(), (YearMonth{range.lastYear, 12}));
    EXPECT_EQ(std::vector<YearMonth>(backward.rbegin(), backward.rend()), forward);
  }
}

TEST(MonthGridsTest, DayCellsCarryTheirPlaceNumberAndDateText) {
  const std::vector<DayCell> march = dayCells(monthTable3.month(3), {2014, 3});
  ASSERT_EQ(march.size(), 31u);
  EXPECT_EQ(march[0], (DayCell{0, 5, 1, "2014-03-01"}));  // a Saturday
  EXPECT_EQ(march[4], (DayCell{1, 2, 5, "2014-03-05"}));
  EXPECT_EQ(march[30], (DayCell{5, 0, 31, "2014-03-31"}));

  const std::vector<DayCell> december = dayCells(monthTable3.month(12), {2014, 12});
  ASSERT_EQ(december.size(), 31u);
  EXPECT_EQ(december.front(), (DayCell{0, 0, 1, "2014-12-01"}));
  EXPECT_EQ(december.back(), (DayCell{4, 2, 31, "2014-12-31"}));

  const std::vector<DayCell> leap = dayCells(monthGridFor({2028, 2}), {2028, 2});
  ASSERT_EQ(leap.size(), 29u);
  EXPECT_EQ(leap.back(), (DayCell{4, 1, 29, "2028-02-29"}));
}

TEST(MonthGridsTest, HeadingAndDateTexts) {
  EXPECT_EQ(monthHeading({2014, 3}), "March 2014");
  EXPECT_EQ(monthHeading({2026, 12}), "December 2026");
  EXPECT_EQ(monthHeading({2013, 1}), "January 2013");
  EXPECT_EQ(dateTextOf(2014, 3, 5), "2014-03-05");
  EXPECT_EQ(dateTextOf(2026, 11, 30), "2026-11-30");
}

}  // namespace
}  // namespace brevio
