/*
 * Turns short date notations into calendar dates and prints dates in three text forms. Both
 * parsers read their numbers through one shared helper and answer nullopt for text they refuse, so
 * a caller has to test the result. Relative notations are worked out from a day the caller passes
 * in, so the same text and day give the same date; only localToday reads the clock. The formatters
 * print the date they get without checking it.
 */
#include "demo_host/RelativeDate.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace brevio::demo_host {

namespace {

using namespace std::chrono;

// An optionally signed decimal number filling the whole of `s`.
std::optional<int> wholeNumber(std::string_view s, bool signRequired) {
  if (s.empty()) return std::nullopt;
  const bool negative = s.front() == '-';
  // from_chars takes no leading '+', so the sign comes off here and is applied on return.
  if (s.front() == '+' || s.front() == '-') {
    s.remove_prefix(1);
  } else if (signRequired) {
    return std::nullopt;
  }
  // A lone sign ends here. At most five characters go on, so the value stays within 99999 and
  // cannot overflow an int.
  if (s.empty() || s.size() > 5) return std::nullopt;
  int value = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  if (res.ec != std::errc{} || res.ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<Date> parseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = wholeNumber(text.substr(0, 4), false);
  const auto m = wholeNumber(text.substr(5, 2), false);
  const auto d = wholeNumber(text.substr(8, 2), false);
  if (!y || !m || !d || *m < 1 || *d < 1) return std::nullopt;
  const Date date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  // Refuses days the month lacks, such as 2023-02-29.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<Date> resolveRelativeDate(std::string_view notation, Date today) {
  if (notation == "today") return today;
  if (notation.size() >= 2 && notation.back() == 'd') {
    const auto days = wholeNumber(notation.substr(0, notation.size() - 1), true);
    if (!days) return std::nullopt;
    // Counting in sys_days carries over month ends: 2024-02-28 with "+3d" gives 2024-03-02.
    return Date{sys_days{today} + std::chrono::days{*days}};
  }
  constexpr std::string_view kMonth = "month";
  if (notation.rfind(kMonth, 0) != 0) return std::nullopt;
  const std::string_view rest = notation.substr(kMonth.size());
  const auto colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  int offset = 0;
  if (colon > 0) {
    const auto o = wholeNumber(rest.substr(0, colon), true);
    if (!o) return std::nullopt;
    offset = *o;
  }
  const auto dayOfMonth = wholeNumber(rest.substr(colon + 1), false);
  if (!dayOfMonth || *dayOfMonth < 1 || *dayOfMonth > 31) return std::nullopt;
  // Only year and month move, so a long day cannot spill into the month after; the year carries,
  // 2024-12 plus 1 being 2025-01.
  const year_month ym = year_month{today.year(), today.month()} + months{offset};
  const day last = year_month_day_last{ym.year(), month_day_last{ym.month()}}.day();
  const day wanted{static_cast<unsigned>(*dayOfMonth)};
  return Date{ym.year(), ym.month(), wanted > last ? last : wanted};
}

std::string isoDate(Date d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

std::string feedDate(Date d) { return isoDate(d) + " 00:00:00"; }

std::string rssDate(Date d) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // c_encoding() counts from Sunday as 0, the order of kDays. Months count from 1, hence the -1
  // below, so `d` must be a valid date.
  const weekday wd{sys_days{d}};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s, %02u %s %04d 09:00:00 +0000", kDays[wd.c_encoding()],
                static_cast<unsigned>(d.day()), kMonths[static_cast<unsigned>(d.month()) - 1],
                static_cast<int>(d.year()));
  return buf;
}

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return Date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
              day{static_cast<unsigned>(local.tm_mday)}};
}

}  // namespace brevio::demo_host
