#include "views/calendar/MonthCalendar.h"

#include <utility>

#include "engine/widgets/Press.h"
#include "rules/calendar/CourseMarks.h"

namespace brevio {

namespace {

constexpr engine::Color kCellBlue = engine::Color::rgb255(1, 123, 193);
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

MonthLook phoneMonthLook(double top) {
  MonthLook look;
  look.barTop += top;
  look.backgroundTop += top;
  look.gridTop += top;
  return look;
}

MonthLook tabletMonthLook() {
  MonthLook look;
  look.width = 330;
  look.barTop = 0;
  look.barHeight = 17;
  look.barColor = engine::Color{0.9, 0.9, 0.91, 1};
  look.headingColor = engine::Color{0.4, 0.4, 0.42, 1};
  look.headingSize = 14;
  look.dayNumberSize = 14;
  look.textScale = 0.5;
  look.backgroundWidth = 235;
  look.backgroundHeight = 178;
  look.backgroundLeft = (330 - look.backgroundWidth) / 2;
  look.backgroundTop = look.barHeight + 6;
  look.cellWidth = 32;
  look.cellHeight = 24;
  look.pitchX = 33;
  look.pitchY = 25;
  // The six weeks take 230 by 149 points; centred on the background.
  look.gridLeft = look.backgroundLeft + (look.backgroundWidth - 230) / 2;
  look.gridTop = look.backgroundTop + (look.backgroundHeight - 149) / 2;
  look.dayNumberRise = 3;
  look.circleSize = 6;
  look.circleDrop = 6;
  look.prevImage = "images/monthPrev-iPad.png";
  look.prevPressed = "images/monthPrev-hit.png";
  look.nextImage = "images/monthNext-iPad.png";
  look.nextPressed = "images/monthNext-hit.png";
  look.arrowSize = 10;
  look.arrowInset = 25;
  look.arrowTouchWidth = 50;
  look.arrowTouchHeight = 24;
  look.keepsSelection = true;
  return look;
}

std::shared_ptr<MonthCalendar> MonthCalendar::create(const ViewContext& app, engine::Group& parent,
                                                     MonthLook look, YearMonth shown,
                                                     CalendarRange range,
                                                     std::vector<std::string> courseDates,
                                                     DayReleased onDay) {
  auto calendar = std::make_shared<MonthCalendar>(app, std::move(look), shown, range,
                                                  std::move(courseDates), std::move(onDay));
  calendar->build(parent);
  return calendar;
}

MonthCalendar::MonthCalendar(const ViewContext& app, MonthLook look, YearMonth shown,
                             CalendarRange range, std::vector<std::string> courseDates,
                             DayReleased onDay)
    : app_(app),
      look_(std::move(look)),
      shown_(shown),
      range_(range),
      courseDates_(std::move(courseDates)),
      onDay_(std::move(onDay)) {}

void MonthCalendar::build(engine::Group& parent) {
  auto& display = app_.engine().display();
  group_ = display.newGroup(&parent);
  group_->name = "monthCalendar";

  auto bar = display.newRect(group_.get(), look_.width, look_.barHeight, look_.barColor);
  bar->setAnchor(0, 0);
  bar->setY(look_.barTop);
  bar->name = "monthHeadingBar";
  engine::TextStyle style;
  style.font = app_.globals().bold;
  style.size = look_.headingSize;
  style.color = look_.headingColor;
  heading_ = display.newText(group_.get(), monthHeading(shown_), style);
  heading_->setScale(look_.textScale);
  heading_->setX(look_.width / 2);
  heading_->setY(look_.barTop + look_.barHeight / 2);
  heading_->name = "monthHeading";
  addArrow(false);
  addArrow(true);

  auto background = display.newImage(group_.get(), "images/calendarRect.png", look_.backgroundWidth,
                                     look_.backgroundHeight);
  background->setAnchor(0, 0);
  background->setX(look_.backgroundLeft);
  background->setY(look_.backgroundTop);
  background->name = "calendarBackground";
  days_ = display.newGroup(group_.get());
  days_->name = "monthDays";
  buildDays();
}

engine::GroupPtr MonthCalendar::addArrow(bool next) {
  auto& display = app_.engine().display();
  auto arrow = display.newGroup(group_.get());
  arrow->name = next ? "monthNext" : "monthPrev";
  arrow->setX(next ? look_.width - look_.arrowInset : look_.arrowInset);
  arrow->setY(look_.barTop + look_.barHeight / 2);
  // The touch area: invisible but hit, centred on the arrow.
  auto area = display.newRect(arrow.get(), look_.arrowTouchWidth, look_.arrowTouchHeight);
  area->setVisible(false);
  area->setHitTestable(true);
  auto normal = display.newImage(arrow.get(), next ? look_.nextImage : look_.prevImage,
                                 look_.arrowSize, look_.arrowSize);
  auto pressed = display.newImage(arrow.get(), next ? look_.nextPressed : look_.prevPressed,
                                  look_.arrowSize, look_.arrowSize);
  pressed->setVisible(false);
  std::weak_ptr<MonthCalendar> weak = weak_from_this();
  engine::PressOptions press;
  press.look = [normal, pressed](bool down) {
    normal->setVisible(!down);
    pressed->setVisible(down);
  };
  press.area = area.get();
  press.onAct = [weak, next] {
    auto self = weak.lock();
    if (!self) return;
    self->app_.playTap();
    if (next) {
      self->showNext();
    } else {
      self->showPrevious();
    }
  };
  engine::addPress(app_.engine(), *arrow, std::move(press));
  return arrow;
}

void MonthCalendar::buildDays() {
  auto& display = app_.engine().display();
  cells_.clear();
  const std::bitset<32> marks = markedDays(shown_, courseDates_, range_);
  for (const DayCell& day : dayCells(monthGridFor(shown_), shown_)) {
    const double cx = look_.gridLeft + day.column * look_.pitchX + look_.cellWidth / 2;
    const double cy = look_.gridTop + day.row * look_.pitchY + look_.cellHeight / 2;
    auto cell = display.newRect(days_.get(), look_.cellWidth, look_.cellHeight, kCellBlue);
    cell->setX(cx);
    cell->setY(cy);
    cell->name = day.dateText;
    const bool selected = look_.keepsSelection && selected_ == day.dateText;
    cell->setAlpha(selected ? kCellAlphaHeld : kCellAlphaRest);
    cells_.push_back(cell);

    engine::TextStyle style;
    style.font = app_.globals().bold;
    style.size = look_.dayNumberSize;
    style.color = kWhite;
    auto number = display.newText(days_.get(), std::to_string(day.day), style);
    number->setScale(look_.textScale);
    number->setX(cx);
    number->setY(cy - look_.dayNumberRise);
    number->name = "dayNumber";

    if (!marks.test(static_cast<std::size_t>(day.day))) continue;
    auto circle =
        display.newImage(days_.get(), "images/redCircle@2.png", look_.circleSize, look_.circleSize);
    circle->setX(cx);
    circle->setY(cy + look_.circleDrop);
    circle->name = "redCircle";
    std::weak_ptr<MonthCalendar> weak = weak_from_this();
    engine::Rect* target = cell.get();
    const std::string dateText = day.dateText;
    engine::PressOptions press;
    press.look = [weak, target, dateText](bool down) {
      auto self = weak.lock();
      if (!self) return;
      const bool held = down || (self->look_.keepsSelection && self->selected_ == dateText);
      target->setAlpha(held ? kCellAlphaHeld : kCellAlphaRest);
    };
    press.onAct = [weak, target, dateText] {
      auto self = weak.lock();
      if (!self) return;
      const auto keep = self;  // the day's action may remove the view
      if (self->look_.keepsSelection) {
        for (const engine::RectPtr& c : self->cells_) c->setAlpha(kCellAlphaRest);
        target->setAlpha(kCellAlphaHeld);
        self->selected_ = dateText;
        self->app_.engine().runtime().noteChange();
      }
      if (self->onDay_) self->onDay_(dateText);
    };
    engine::addPress(app_.engine(), *cell, std::move(press));
  }
}

bool MonthCalendar::showPrevious() {
  const std::optional<YearMonth> month = previousMonth(shown_, range_);
  if (!month) return false;
  showMonth(*month);
  return true;
}

bool MonthCalendar::showNext() {
  const std::optional<YearMonth> month = nextMonth(shown_, range_);
  if (!month) return false;
  showMonth(*month);
  return true;
}

void MonthCalendar::showMonth(YearMonth month) {
  shown_ = month;
  heading_->setText(monthHeading(shown_));
  for (const engine::ObjectPtr& child : std::vector<engine::ObjectPtr>(days_->children()))
    child->removeSelf();
  buildDays();
}

}  // namespace brevio
