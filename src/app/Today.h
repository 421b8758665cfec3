#pragma once
// The device's local date: the calendar day the app calls "today". Fixed from the command line
// for tests and demos, otherwise read from the system clock each time it is asked for, so that
// an app left open overnight or resumed the next day works with the new day.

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

// Where "today" comes from: a fixed date when one is given, the system's local date otherwise.
// Tests move a fixed date to take a scenario across midnight.
class TodaySource {
 public:
  TodaySource() = default;
  explicit TodaySource(std::optional<Today> fixed) : fixed_(fixed) {}
  // The date now: the fixed one, or the system's, read at this call.
  [[nodiscard]] Today now() const { return fixed_ ? *fixed_ : systemToday(); }
  void fix(Today t) { fixed_ = t; }

 private:
  std::optional<Today> fixed_;
};

}  // namespace brevio
