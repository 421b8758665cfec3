#include "records/story/DateText.h"

#include <gtest/gtest.h>

namespace {

using brevio::CalendarDate;
using brevio::dateText;
using brevio::readDateText;

TEST(DateText, DropsEveryMidnightAndNamesAMissingField) {
  EXPECT_EQ(dateText("2014-03-05 00:00:00"), "2014-03-05");
  EXPECT_EQ(dateText("2014-03-05"), "2014-03-05");
  EXPECT_EQ(dateText("0000-00-00 00:00:00"), "0000-00-00");
  EXPECT_EQ(dateText(" 00:00:00x 00:00:00"), "x");
  EXPECT_EQ(dateText("2014-03-05 12:30:00"), "2014-03-05 12:30:00");
  EXPECT_EQ(dateText(""), "");
  EXPECT_EQ(dateText(std::nullopt), "None");
}

TEST(DateText, ReadsByPosition) {
  EXPECT_EQ(readDateText("2014-03-05"), (CalendarDate{2014, 3, 5}));
  EXPECT_EQ(readDateText("2014-12-31 12:30:00"), (CalendarDate{2014, 12, 31}));  // rest ignored
  const char* noDate[] = {"None",       "0000-00-00", "none",       "",           "2014-3-5",
                          "2014/03/05", "20140305xx", "2014-13-01", "2014-00-10", "2014-01-00",
                          "2014-01-32", "abcd-ef-gh", "2014-03-0",  "-014-03-05"};
  for (const char* text : noDate) EXPECT_EQ(readDateText(text), std::nullopt) << text;
}

TEST(DateText, DatesCompareByYearThenMonthThenDay) {
  EXPECT_LT((CalendarDate{2013, 12, 31}), (CalendarDate{2014, 1, 1}));
  EXPECT_LT((CalendarDate{2014, 1, 31}), (CalendarDate{2014, 2, 1}));
  EXPECT_LT((CalendarDate{2014, 2, 1}), (CalendarDate{2014, 2, 2}));
}

TEST(DateText, CurrentUntilTheDayAfterItsDate) {
  const CalendarDate today{2014, 3, 15};
  struct Case {
    const char* text;
    bool current;
    bool expired;
  } cases[] = {
      {"2014-03-15", true, false},  // expires today: still current
      {"2014-03-14", false, true},  // yesterday
      {"2014-03-16", true, false},  // tomorrow
      {"2013-12-31", false, true},  // last year, though a later month
      {"2015-01-01", true, false},  // next year, though an earlier month
      {"None", true, false},        // no date never expires
      {"0000-00-00", true, false},  // the server's empty date
      {"15/03/2014", true, false},  // not a date text: read as no date
  };
  for (const Case& c : cases) {
    EXPECT_EQ(brevio::isCurrent(c.text, today), c.current) << c.text;
    EXPECT_EQ(brevio::hasExpired(c.text, today), c.expired) << c.text;
  }
}

struct LatestCase {
  const char* name;
  CalendarDate today;
  const char* published;
  bool latest;
};

void PrintTo(const LatestCase& c, std::ostream* os) { *os << c.name; }

class LatestRule : public ::testing::TestWithParam<LatestCase> {};

TEST_P(LatestRule, DecidesFromThePublishedDate) {
  const LatestCase& c = GetParam();
  EXPECT_EQ(brevio::isLatest(c.published, c.today), c.latest);
}

constexpr CalendarDate k15th{2014, 3, 15};
constexpr CalendarDate k3rd{2014, 3, 3};
constexpr CalendarDate kJanuary{2014, 1, 20};

INSTANTIATE_TEST_SUITE_P(
    FixedTodays, LatestRule,
    ::testing::Values(LatestCase{"Fifteenth_SeventhIsTooOld", k15th, "2014-03-07", false},
                      LatestCase{"Fifteenth_EighthIsLatest", k15th, "2014-03-08", true},
                      LatestCase{"Fifteenth_Today", k15th, "2014-03-15", true},
                      LatestCase{"Fifteenth_LaterThisMonth", k15th, "2014-03-28", true},
                      LatestCase{"Fifteenth_PreviousMonth23rd", k15th, "2014-02-23", false},
                      LatestCase{"Fifteenth_PreviousMonth24th", k15th, "2014-02-24", true},
                      LatestCase{"Fifteenth_PreviousMonth30th", k15th, "2014-02-30", true},
                      LatestCase{"Fifteenth_PreviousMonth31stNever", k15th, "2014-01-31", false},
                      LatestCase{"Fifteenth_ThirtyFirstOfPreviousMonth", CalendarDate{2014, 4, 15},
                                 "2014-03-31", false},
                      LatestCase{"Fifteenth_SameMonthLastYear", k15th, "2013-03-15", false},
                      LatestCase{"Fifteenth_TwoMonthsBack", k15th, "2014-01-28", false},
                      LatestCase{"Third_FirstOfMonth", k3rd, "2014-03-01", true},
                      LatestCase{"Third_Today", k3rd, "2014-03-03", true},
                      LatestCase{"Third_PreviousMonth26th", k3rd, "2014-02-26", true},
                      LatestCase{"January_December28th", kJanuary, "2013-12-28", false},
                      LatestCase{"January_ThisMonth", kJanuary, "2014-01-13", true},
                      LatestCase{"NoDate", k15th, "None", false},
                      LatestCase{"EmptyServerDate", k15th, "0000-00-00", false},
                      LatestCase{"NotADateText", k15th, "yesterday", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DateText, CourseHeadersShowDayMonthYear) {
  EXPECT_EQ(brevio::courseHeaderText("2014-03-05"), "5-3-2014");
  EXPECT_EQ(brevio::courseHeaderText("2013-12-31"), "31-12-2013");
  EXPECT_EQ(brevio::courseHeaderText("None"), "None");
  EXPECT_EQ(brevio::courseHeaderText("0000-00-00"), "0000-00-00");
  EXPECT_EQ(brevio::courseHeaderText("soon"), "soon");
}

}  // namespace
