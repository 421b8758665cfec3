#pragma once
// The month grid as both device classes draw it: the heading bar with the month's name and year
// between the previous and next arrows, the calendar background, one translucent blue cell per
// day with its number, and a red circle on every day that has a listed course. Only marked
// cells answer touches: drawn nearly opaque while pressed, they report their date text when
// released on. The arrows play the tap sound on release and step through the covered range;
// at its ends the month stays.
//
// A tablet keeps the released day as the selected one: it stays nearly opaque, also when the
// user browses away and comes back to its month; a month without it shows no highlight.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/calendar/MonthGrids.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

// Alpha of a day cell at rest, and pressed or selected (out of 255).
inline constexpr double kCellAlphaRest = 120.0 / 255.0;
inline constexpr double kCellAlphaHeld = 240.0 / 255.0;

// Sizes and places of the calendar, in the coordinates of the group it is drawn in. The defaults
// are the phone's calendar with its heading bar at y = 0 (phoneMonthLook moves it down).
struct MonthLook {
  double width = 320;                 // of the heading bar
  double barTop = 0, barHeight = 38;  // the heading bar
  engine::Color barColor = engine::Color::rgb255(1, 123, 193);
  engine::Color headingColor{1, 1, 1, 1};
  double headingSize = 18;  // as created; shown at textScale
  double dayNumberSize = 16;
  double textScale = 1;  // 0.5 on a tablet: texts made at twice their size
  double backgroundLeft = 0, backgroundTop = 38, backgroundWidth = 320, backgroundHeight = 320;
  // Seven 44-point cells on a 45-point pitch take 314 points: 3 to spare on each side.
  double gridLeft = 3, gridTop = 41;  // top left corner of the first cell
  double cellWidth = 44, cellHeight = 44, pitchX = 45, pitchY = 45;
  double dayNumberRise = 6;                 // the number sits this far above the cell's centre
  double circleSize = 10, circleDrop = 12;  // the red circle, this far below the centre
  std::string prevImage = "images/monthPrev.png", prevPressed = "images/monthPrev-hit.png";
  std::string nextImage = "images/monthNext.png", nextPressed = "images/monthNext-hit.png";
  double arrowSize = 22;
  double arrowInset = 22;  // from each end of the bar to the arrow's centre
  double arrowTouchWidth = 22, arrowTouchHeight = 22;
  bool keepsSelection = false;  // the tablet's selected day
};

// The phone's calendar with its heading bar at y = `top`.
[[nodiscard]] MonthLook phoneMonthLook(double top);
[[nodiscard]] MonthLook tabletMonthLook();

class MonthCalendar : public std::enable_shared_from_this<MonthCalendar> {
 public:
  using DayReleased = std::function<void(const std::string& dateText)>;

  // Draws `shown` into `parent`. `courseDates` are the Workshops date texts; `range` the months
  // the arrows reach.
  static std::shared_ptr<MonthCalendar> create(const ViewContext& app, engine::Group& parent,
                                               MonthLook look, YearMonth shown, CalendarRange range,
                                               std::vector<std::string> courseDates,
                                               DayReleased onDay);
  MonthCalendar(const ViewContext& app, MonthLook look, YearMonth shown, CalendarRange range,
                std::vector<std::string> courseDates, DayReleased onDay);

  [[nodiscard]] YearMonth shown() const { return shown_; }
  [[nodiscard]] const std::optional<std::string>& selectedDay() const { return selected_; }
  // The day cells of the shown month, in reading order.
  [[nodiscard]] const std::vector<engine::RectPtr>& cells() const { return cells_; }

  // What the arrows do; false when the month stays (an end of the range).
  bool showPrevious();
  bool showNext();

 private:
  void build(engine::Group& parent);
  engine::GroupPtr addArrow(bool next);
  void buildDays();
  void showMonth(YearMonth month);

  const ViewContext& app_;
  MonthLook look_;
  YearMonth shown_;
  CalendarRange range_;
  std::vector<std::string> courseDates_;
  DayReleased onDay_;
  std::optional<std::string> selected_;
  engine::GroupPtr group_, days_;
  engine::TextPtr heading_;
  std::vector<engine::RectPtr> cells_;
};

}  // namespace brevio
