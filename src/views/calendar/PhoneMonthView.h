#pragma once
// The phone's month view (depth "month"): the month calendar over the Workshops list, below the
// title bar, whose title, back button and toggle stay usable above it. A rectangle at its back
// swallows the touches that would reach the list beneath. A released marked day builds that
// day's list; the cells share one guard, so two quick taps build one day list.

#include <memory>

#include "views/calendar/MonthCalendar.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

class PhoneMonthView : public std::enable_shared_from_this<PhoneMonthView> {
 public:
  // Builds the view in the navigator's view layer on today's month. `slidesIn` ("courses")
  // places it one screen width to the left and slides it in with the list.
  static std::shared_ptr<PhoneMonthView> create(PhoneNavigator& nav, bool slidesIn);
  explicit PhoneMonthView(PhoneNavigator& nav) : nav_(nav) {}

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const std::shared_ptr<MonthCalendar>& calendar() const { return calendar_; }

  // Slides by `dx` and is removed at the end.
  void slideAway(double dx);
  // Removed at once.
  void remove();

 private:
  void build(bool slidesIn);
  void onDay(const std::string& dateText);

  PhoneNavigator& nav_;
  OneShotGuard guard_;
  engine::GroupPtr group_;
  std::shared_ptr<MonthCalendar> calendar_;
};

}  // namespace brevio
