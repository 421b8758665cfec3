#pragma once
// The tablet's month view: the month calendar over the right-hand panel, above the category list,
// with a panel-sized rectangle at its back that swallows every touch and wheel turn, so that the
// list and the momentum scroller beneath do not react. A released marked day becomes the selected
// day and its courses are shown as rows under the grid; they stay while the user browses other
// months, until another day is released. The rows scroll in the room between the grid and the
// screen's bottom edge, so that a day of many courses has each within reach. A row dims while
// pressed, opens its course from the calendar on release, and then the rows ignore touches for
// 200 ms.

#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/ScrollView.h"
#include "views/calendar/DayCourses.h"
#include "views/calendar/MonthCalendar.h"
#include "views/navigation/TabletNavigator.h"

namespace brevio {

class TabletMonthView : public std::enable_shared_from_this<TabletMonthView> {
 public:
  static constexpr engine::Ms kRowLock{200};
  static constexpr double kDayRowWidth = 240, kDayRowHeight = 20;

  // Builds the view on today's month into `panel`.
  static std::shared_ptr<TabletMonthView> create(TabletNavigator& nav, engine::Group& panel);
  explicit TabletMonthView(TabletNavigator& nav) : nav_(nav) {}
  ~TabletMonthView();
  TabletMonthView(const TabletMonthView&) = delete;
  TabletMonthView& operator=(const TabletMonthView&) = delete;

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const std::shared_ptr<MonthCalendar>& calendar() const { return calendar_; }
  // The courses of the shown day rows, in row order.
  [[nodiscard]] const std::vector<DayCourse>& dayCourses() const { return courses_; }
  [[nodiscard]] const std::vector<engine::GroupPtr>& dayRows() const { return rows_; }
  [[nodiscard]] bool rowsLocked() const { return locked_; }

  void remove();

 private:
  void build(engine::Group& panel);
  void showDay(const std::string& dateText);
  // The release on row `index`: the rows lock for a while and the course opens.
  void openRow(std::size_t index);

  TabletNavigator& nav_;
  engine::GroupPtr group_, rowsGroup_;
  engine::ScrollViewPtr rowsScroll_;  // rowsGroup_ is its content
  std::shared_ptr<MonthCalendar> calendar_;
  std::vector<DayCourse> courses_;
  std::vector<engine::GroupPtr> rows_;
  bool locked_ = false;
  engine::TimerId unlock_ = 0;
};

}  // namespace brevio
