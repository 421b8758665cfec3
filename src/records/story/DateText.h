#pragma once
// Date texts: a date written year-month-day with four, two and two digits, read by character
// position. "None" (the field was absent) and "0000-00-00" (the server's empty date) mean no
// date. A text of any other form is read as no date too, so such a story stays listed and never
// expires rather than vanishing.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace brevio {

inline constexpr std::string_view kNoDateText = "None";
inline constexpr std::string_view kEmptyServerDate = "0000-00-00";

// A day of the calendar. "Today" is one of these, passed in by the caller: the device's local
// date, or the one fixed from the command line.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  // Year, then month, then day.
  auto operator<=>(const CalendarDate&) const = default;
};

// The field's text with every " 00:00:00" removed, or "None" when the field is absent.
[[nodiscard]] std::string dateText(const std::optional<std::string>& field);

// The date of a date text; nullopt for "None", "0000-00-00" and any text whose characters 1-4,
// 6-7 and 9-10 are not digits with "-" between them, or whose month is not 1-12 or day not 1-31.
// Characters after the tenth are ignored.
[[nodiscard]] std::optional<CalendarDate> readDateText(std::string_view text);

// A story is current while its date text means no date or is today or later.
[[nodiscard]] bool isCurrent(std::string_view text, CalendarDate today);
// A register row has expired once its date text is a date earlier than today.
[[nodiscard]] bool hasExpired(std::string_view text, CalendarDate today);

// Whether a story published on this date text counts as latest today: this month from seven
// days before today (at least from the 1st, later days included), or the 24th to the 30th of
// the month before within the same year, so never in January.
[[nodiscard]] bool isLatest(std::string_view publishedText, CalendarDate today);

// A Workshops header as shown: day, month and year without leading zeros joined by "-"
// ("2014-03-05" shows as "5-3-2014"); a text that is not a date is shown as it is ("None").
[[nodiscard]] std::string courseHeaderText(std::string_view text);

}  // namespace brevio
