#include "views/navigation/ViewContext.h"
#include "views/calendar/PhoneMonthView.h"

namespace brevio {

using namespace phone;

std::shared_ptr<PhoneMonthView> PhoneMonthView::create(PhoneNavigator& nav, bool slidesIn) {
  auto view = std::make_shared<PhoneMonthView>(nav);
  view->build(slidesIn);
  return view;
}

void PhoneMonthView::build(bool slidesIn) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  nav_.setBrevioDepth(BrevioDepth::Month);
  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "monthView";

  auto swallow =
      display.newRect(group_.get(), kScreenWidth, kContentHeight, engine::Color{1, 1, 1, 1});
  swallow->setAnchor(0, 0);
  swallow->setY(kTitleBarHeight);
  swallow->name = "monthGround";
  swallow->addTouchListener([](const engine::TouchEvent&) { return true; });
  swallow->addTapListener([](const engine::TapEvent&) { return true; });

  const CalendarDate today = app.today();
  const YearMonth shown{today.year, today.month};
  std::weak_ptr<PhoneMonthView> weak = weak_from_this();
  calendar_ = MonthCalendar::create(app, *group_, phoneMonthLook(kTitleBarHeight), shown,
                                    coveredRange(today.year), nav_.data().results.courseDates,
                                    [weak](const std::string& dateText) {
                                      if (auto self = weak.lock()) self->onDay(dateText);
                                    });
  if (slidesIn) {
    group_->setX(-kSlideDistance);
    slideBy(app.engine(), group_, kSlideDistance);
  }
}

void PhoneMonthView::onDay(const std::string& dateText) {
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  nav_.createDayList(dateText, Direction::InPlace);
}

void PhoneMonthView::slideAway(double dx) {
  guard_.take();
  slideAwayBy(nav_.context().engine(), group_, dx);
}

void PhoneMonthView::remove() {
  guard_.take();
  if (group_) group_->removeSelf();
}

}  // namespace brevio
