#pragma once
// The phone's day list (depth "month2"): the courses of one day under the date text as title, in
// list order, each opening its detail from the calendar (which marks nothing read). The back
// button brings the Workshops list back with a new month view. The back button and the rows
// share one guard: once either has acted, neither answers again.

#include <memory>
#include <string>
#include <vector>

#include "views/calendar/DayCourses.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TableView.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

class DayListView : public std::enable_shared_from_this<DayListView> {
 public:
  // Builds the list of `dateText` in the navigator's view layer. Without a direction it comes
  // in from the right; with "left" from the left.
  static std::shared_ptr<DayListView> create(PhoneNavigator& nav, std::string dateText,
                                             Direction direction);
  DayListView(PhoneNavigator& nav, std::string dateText)
      : nav_(nav), dateText_(std::move(dateText)) {}

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const std::string& dateText() const { return dateText_; }
  [[nodiscard]] const std::vector<DayCourse>& courses() const { return courses_; }

  // Slides by `dx` and is removed at the end.
  void slideAway(double dx);

 private:
  void build(Direction direction);
  void renderRow(const engine::RowRenderEvent& e);
  void onRowTouch(const engine::RowTouchEvent& e);
  void onBack();

  PhoneNavigator& nav_;
  std::string dateText_;
  std::vector<DayCourse> courses_;
  OneShotGuard guard_;
  engine::GroupPtr group_;
  engine::TableViewPtr table_;
  engine::ButtonPtr back_;
};

}  // namespace brevio
