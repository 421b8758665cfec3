#include "views/navigation/ViewContext.h"
#include "views/calendar/DayListView.h"

#include "views/main_screen/PhoneRows.h"
#include "views/main_screen/PhoneText.h"
#include "records/story/CategoryCode.h"

namespace brevio {

using namespace phone;

namespace {

constexpr double kRowHeight = 56;
constexpr double kTitleLeft = 12;
constexpr double kTitleBoxWidth = 260;
constexpr double kTitleBoxHeight = 20;

}  // namespace

std::shared_ptr<DayListView> DayListView::create(PhoneNavigator& nav, std::string dateText,
                                                 Direction direction) {
  auto view = std::make_shared<DayListView>(nav, std::move(dateText));
  view->build(direction);
  return view;
}

void DayListView::build(Direction direction) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  nav_.setBrevioDepth(BrevioDepth::Month2);
  const double offset = direction == Direction::Left ? -kSlideDistance : kSlideDistance;
  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "dayList";
  group_->setX(offset);
  courses_ = coursesOn(nav_.data().results.courses, dateText_);

  auto title = addPageTitle(display, group_.get(), dateText_);
  title->name = "dayListTitle";
  std::weak_ptr<DayListView> weak = weak_from_this();
  back_ = addTitleBarButton(app, group_.get(), BarEnd::Left, "images/backBtn.png",
                            "images/backBtn-hit.png", 36, 29, [weak] {
                              if (auto self = weak.lock()) self->onBack();
                            });
  back_->name = "backButton";

  table_ = engine::TableView::create(
      app.engine(), group_.get(),
      contentTableOptions(weak, &DayListView::renderRow, &DayListView::onRowTouch));
  table_->name = "dayTable";
  for (std::size_t i = 0; i < courses_.size(); ++i) {
    engine::RowOptions row;
    row.height = kRowHeight;
    table_->insertRow(row);
  }
  slideBy(app.engine(), group_, -offset);
}

void DayListView::renderRow(const engine::RowRenderEvent& e) {
  if (e.index >= courses_.size()) return;
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = 16;
  style.wrapWidth = kTitleBoxWidth;
  style.boxHeight = kTitleBoxHeight;
  const std::string full = storyRowTitle(courses_[e.index].story.title);
  // One line: a title that would wrap loses its last words to "...", never silently.
  auto title = display.newText(&e.row, fitOnOneLine(full, style), style);
  title->setAnchorX(0);
  title->setX(kTitleLeft);
  title->setY(e.height / 2);
  title->name = "rowTitle";

  const ScaledSize arrowSize = scaled(app, 20, 20);
  auto arrow = display.newImage(&e.row, "images/arrow.png", arrowSize.w, arrowSize.h);
  arrow->setX(e.width - 8 - arrowSize.w / 2);
  arrow->setY(e.height / 2);
}

void DayListView::onRowTouch(const engine::RowTouchEvent& e) {
  if (!rowTouchActs(e)) return;
  if (e.index >= courses_.size()) return;
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  nav_.context().playTap();
  nav_.showCourseDetail(courses_[e.index].story, dateText_);
}

void DayListView::onBack() {
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  nav_.context().playTap();
  nav_.slideDayListAway(kSlideDistance);
  nav_.createBrevio2(kCoursesIndex, Direction::Left, std::string("courses"));
}

void DayListView::slideAway(double dx) {
  guard_.take();
  if (back_) back_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, dx);
}

}  // namespace brevio
