#include "records/story/DateText.h"

#include <algorithm>

namespace brevio {

namespace {

constexpr std::string_view kMidnight = " 00:00:00";

std::optional<int> digitsAt(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string dateText(const std::optional<std::string>& field) {
  if (!field) return std::string(kNoDateText);
  std::string text;
  text.reserve(field->size());
  std::string_view rest = *field;
  for (auto at = rest.find(kMidnight); at != std::string_view::npos; at = rest.find(kMidnight)) {
    text.append(rest.substr(0, at));
    rest.remove_prefix(at + kMidnight.size());
  }
  text.append(rest);
  return text;
}

std::optional<CalendarDate> readDateText(std::string_view text) {
  if (text == kNoDateText || text.substr(0, 10) == kEmptyServerDate) return std::nullopt;
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digitsAt(text, 0, 4);
  const auto month = digitsAt(text, 5, 2);
  const auto day = digitsAt(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

bool isCurrent(std::string_view text, CalendarDate today) {
  const auto date = readDateText(text);
  return !date || *date >= today;
}

bool hasExpired(std::string_view text, CalendarDate today) {
  const auto date = readDateText(text);
  return date && *date < today;
}

bool isLatest(std::string_view publishedText, CalendarDate today) {
  const auto published = readDateText(publishedText);
  if (!published || published->year != today.year) return false;
  if (published->month == today.month) return published->day >= std::max(1, today.day - 7);
  if (published->month == today.month - 1) {
    const int shifted = published->day + 7;
    return shifted > 30 && shifted - 30 <= 7;
  }
  return false;
}

std::string courseHeaderText(std::string_view text) {
  const auto date = readDateText(text);
  if (!date) return std::string(text);
  return std::to_string(date->day) + "-" + std::to_string(date->month) + "-" +
         std::to_string(date->year);
}

}  // namespace brevio
