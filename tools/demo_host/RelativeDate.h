#pragma once
// Demo dates are written relative to the host's today, so that the demo stories stay current:
//
//   "today"         today
//   "+3d", "-1d"    that many days after / before today
//   "month:12"      the 12th of this month
//   "month+1:5"     the 5th of next month; "month-1:24" the 24th of last month
//
// A day past the end of its month is the month's last day ("month-1:31" in March is the 28th
// or 29th of February). Any other text is not a relative date and is served as written.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace brevio::demo_host {

using Date = std::chrono::year_month_day;

// "YYYY-MM-DD" (a real calendar date), or nullopt.
[[nodiscard]] std::optional<Date> parseIsoDate(std::string_view text);
// The date `notation` stands for, or nullopt when it is no relative date.
[[nodiscard]] std::optional<Date> resolveRelativeDate(std::string_view notation, Date today);

// "YYYY-MM-DD"
[[nodiscard]] std::string isoDate(Date d);
// The feed's form: "YYYY-MM-DD 00:00:00".
[[nodiscard]] std::string feedDate(Date d);
// The RSS form, 09:00 UTC on that day: "Mon, 03 Jun 2024 09:00:00 +0000".
[[nodiscard]] std::string rssDate(Date d);

// Today on this machine's clock, in local time.
[[nodiscard]] Date localToday();

}  // namespace brevio::demo_host
