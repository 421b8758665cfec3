#include "views/news/NewsListView.h"

#include <optional>

#include "views/main_screen/PhoneText.h"

namespace brevio {

using namespace phone;

namespace {

constexpr double kRowHeight = 52;
constexpr double kTitleLeft = 16;
constexpr double kTitleWidth = 270;
constexpr double kArrowPlace = 0.945;   // of the row's width
constexpr double kLoadingPlace = 0.45;  // of the screen's height
constexpr engine::Color kRowLine = engine::Color::rgb255(200, 200, 200);

}  // namespace

std::shared_ptr<NewsListView> NewsListView::create(PhoneNewsNavigator& nav, Direction direction) {
  auto view = std::make_shared<NewsListView>(nav);
  view->direction_ = direction;
  view->build();
  return view;
}

void NewsListView::build() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "newsList";
  group_->setX(direction_ == Direction::Left ? -kSlideDistance : kSlideDistance);

  addPageTitle(display, group_.get(), std::string(kNewsListTitle));
  std::weak_ptr<NewsListView> weak = weak_from_this();
  back_ = addTitleBarButton(app, group_.get(), BarEnd::Left, "images/backBtn@2.png",
                            "images/backBtn-hit@2.png", 36, 29, [weak] {
                              if (auto self = weak.lock()) self->onBack();
                            });
  back_->name = "backButton";

  engine::TextStyle style;
  style.font = app.globals().reg;
  style.size = 16;
  loading_ = display.newText(group_.get(), std::string(kNewsLoadingText), style);
  loading_->setX(kScreenWidth / 2);
  loading_->setY(kScreenHeight * kLoadingPlace);
  loading_->name = "newsLoading";
  nav_.bringTopToFront();
}

void NewsListView::load(Direction direction) {
  std::weak_ptr<NewsListView> weak = weak_from_this();
  // The list may be gone, or replaced by a newer one, by the time the feed is read.
  NewsDelivery deliver = [weak](std::vector<RssItem> items) {
    auto self = weak.lock();
    if (self && self->nav_.showsNewsList(*self)) self->showItems(std::move(items));
  };
  nav_.newsFetch().load(direction, std::move(deliver));
}

void NewsListView::showItems(std::vector<RssItem> items) {
  // A later notice's feed replaces the rows where the user has scrolled them to.
  std::optional<double> offset;
  if (direction_ == Direction::Left) offset = nav_.savedNewsOffset();
  if (table_) {
    offset = table_->contentOffset();
    table_->removeSelf();
    table_.reset();
  }
  items_ = std::move(items);
  rows_ = newsRows(items_);
  if (loading_) loading_->removeSelf();
  loading_.reset();
  const ViewContext& app = nav_.context();
  engine::TableViewOptions options =
      contentTableOptions(weak_from_this(), &NewsListView::renderRow, &NewsListView::onRowTouch);
  table_ = engine::TableView::create(app.engine(), group_.get(), std::move(options));
  table_->name = "newsTable";
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    engine::RowOptions row;
    row.height = kRowHeight;
    row.lineColor = kRowLine;
    table_->insertRow(row);
  }
  if (offset) table_->setContentOffset(*offset);
  // The back button stays above the table's frame.
  group_->toFront(back_);
}

void NewsListView::renderRow(const engine::RowRenderEvent& e) {
  if (e.index >= rows_.size()) return;
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = 16;
  style.wrapWidth = kTitleWidth;
  style.boxHeight = lineHeight(style);
  auto title = display.newText(&e.row, fitOnOneLine(rows_[e.index].title, style), style);
  title->setAnchorX(0);
  title->setX(kTitleLeft);
  title->setY(e.height / 2);
  title->name = "newsRowTitle";

  const ScaledSize size = scaled(app, 20, 20);
  auto arrow = display.newImage(&e.row, "images/arrow.png", size.w, size.h);
  arrow->setX(e.width * kArrowPlace);
  arrow->setY(e.height / 2);
}

void NewsListView::onRowTouch(const engine::RowTouchEvent& e) {
  if (!rowTouchActs(e)) return;
  if (e.index >= rows_.size()) return;
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  nav_.context().playTap();
  nav_.savedNewsOffset() = table_->contentOffset();
  nav_.showNewsArticle(items_[rows_[e.index].item]);
}

void NewsListView::onBack() {
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  // This back button plays no tap sound.
  nav_.backFromNewsList();
}

void NewsListView::slideAway(double dx) {
  (void)guard_.take();
  if (back_) back_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, dx);
}

}  // namespace brevio
