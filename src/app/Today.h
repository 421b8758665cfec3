#pragma once
// The device's local date: the calendar day the app calls "today". Fixed from the command line
// for tests and demos, otherwise read once from the system clock at start.

#include <optional>
#include <string>

namespace brevio {

struct Today {
  int year = 2000;
  int month = 1;
  int day = 1;
  friend bool operator==(const Today&, const Today&) = default;
};

// "YYYY-MM-DD" with a real calendar day, or nullopt.
[[nodiscard]] std::optional<Today> parseToday(const std::string& text);
// The system's local date now.
[[nodiscard]] Today systemToday();
[[nodiscard]] std::string toText(const Today& t);

}  // namespace brevio
