#include "views/navigation/ViewContext.h"
#include "views/calendar/TabletMonthView.h"

#include "engine/widgets/Press.h"
#include "views/navigation/GroupedRows.h"
#include "views/navigation/TabletChrome.h"

namespace brevio {

using namespace tablet;

namespace {

// From under the header strip to the screen's bottom edge, so that no strip of the list beneath
// shows under the calendar.
constexpr double kPanelHeight = kVisibleTop + kVisibleHeight - kPanelTop;
constexpr double kRowsGap = 6;
constexpr double kRowTitleInset = 8;
constexpr double kArrowSize = 6;
constexpr double kArrowGap = 3;
constexpr double kPressedAlpha = 0.4;

}  // namespace

std::shared_ptr<TabletMonthView> TabletMonthView::create(TabletNavigator& nav,
                                                         engine::Group& panel) {
  auto view = std::make_shared<TabletMonthView>(nav);
  view->build(panel);
  return view;
}

TabletMonthView::~TabletMonthView() { nav_.context().engine().runtime().cancelTimer(unlock_); }

void TabletMonthView::build(engine::Group& panel) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  group_ = display.newGroup(&panel);
  group_->name = "monthView";
  group_->setX(kMainLeft);
  group_->setY(kPanelTop);

  auto swallow = display.newRect(group_.get(), kMainWidth, kPanelHeight, kWhite);
  swallow->setAnchor(0, 0);
  swallow->name = "monthGround";
  swallow->addTouchListener([](const engine::TouchEvent&) { return true; });
  swallow->addTapListener([](const engine::TapEvent&) { return true; });

  const CalendarDate today = app.today();
  std::weak_ptr<TabletMonthView> weak = weak_from_this();
  const MonthLook look = tabletMonthLook();
  calendar_ = MonthCalendar::create(app, *group_, look, YearMonth{today.year, today.month},
                                    coveredRange(today.year), nav_.data().results.courseDates,
                                    [weak](const std::string& dateText) {
                                      if (auto self = weak.lock()) self->showDay(dateText);
                                    });
  const double rowsTop = look.backgroundTop + look.backgroundHeight + kRowsGap;
  engine::ScrollViewOptions rows;
  rows.top = rowsTop;
  rows.width = kMainWidth;
  rows.height = kPanelHeight - rowsTop;
  rows.hideBackground = true;
  rowsScroll_ = engine::ScrollView::create(app.engine(), group_.get(), std::move(rows));
  rowsScroll_->name = "dayRowsScroll";
  rowsGroup_ = rowsScroll_->content();
  rowsGroup_->name = "dayRows";
}

void TabletMonthView::showDay(const std::string& dateText) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  for (const engine::GroupPtr& row : rows_) row->removeSelf();
  rows_.clear();
  courses_ = coursesOn(nav_.data().results.courses, dateText);
  rowsScroll_->setContentOffset(0);
  rowsScroll_->setScrollHeight(static_cast<double>(courses_.size()) * kDayRowHeight + kRowsGap);
  const double left = (kMainWidth - kDayRowWidth) / 2;
  for (std::size_t i = 0; i < courses_.size(); ++i) {
    auto row = display.newGroup(rowsGroup_.get());
    row->name = "dayRow";
    row->setX(left);
    row->setY(static_cast<double>(i) * kDayRowHeight);
    auto ground = display.newImage(row.get(), groupedRowImage(i, courses_.size()), kDayRowWidth,
                                   kDayRowHeight);
    ground->setAnchorX(0);
    ground->setAnchorY(0);
    engine::TextStyle style{app.globals().bold, 16, kBlack};
    // The title ends clear of the arrow, in the text's own (made) points.
    engine::TextStyle fit = style;
    fit.wrapWidth = (kDayRowWidth - 2 * kRowTitleInset - kArrowSize - kArrowGap) / kTextScale;
    auto title =
        addText(display, row.get(), fitTabletDayRowTitle(courses_[i].story.title, fit), style);
    title->setAnchorX(0);
    title->setX(kRowTitleInset);
    title->setY(kDayRowHeight / 2);
    title->name = "rowTitle";
    auto arrow = display.newImage(row.get(), "images/arrow.png", kArrowSize, kArrowSize);
    arrow->setX(kDayRowWidth - kRowTitleInset - kArrowSize / 2);
    arrow->setY(kDayRowHeight / 2);
    std::weak_ptr<TabletMonthView> weak = weak_from_this();
    engine::Group* target = row.get();
    engine::PressOptions options;
    options.look = [target](bool down) { target->setAlpha(down ? kPressedAlpha : 1); };
    options.onAct = [weak, i] {
      if (auto self = weak.lock()) self->openRow(i);
    };
    options.ignores = [weak] {
      auto self = weak.lock();
      return !self || self->locked_;
    };
    engine::addPress(app.engine(), *row, std::move(options));
    rows_.push_back(row);
  }
}

void TabletMonthView::openRow(std::size_t index) {
  if (index >= courses_.size()) return;
  const auto keep = shared_from_this();  // opening the course may replace the view
  auto& engine = nav_.context().engine();
  locked_ = true;
  std::weak_ptr<TabletMonthView> weak = weak_from_this();
  unlock_ = engine.runtime().setTimeout(kRowLock, [weak] {
    if (auto self = weak.lock()) self->locked_ = false;
  });
  nav_.context().playTap();
  nav_.showCourseDetail(courses_[index].story);
  engine.runtime().noteChange();
}

void TabletMonthView::remove() {
  nav_.context().engine().runtime().cancelTimer(unlock_);
  if (group_) group_->removeSelf();
}

}  // namespace brevio
