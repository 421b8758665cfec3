#include "views/news/TabletNewsListView.h"

#include "views/main_screen/PhoneText.h"
#include "views/navigation/GroupedRows.h"
#include "views/navigation/TabletChrome.h"
#include "views/news/NewsListView.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kRowLeft = kMainCentreX - TabletNewsListView::kRowWidth / 2;
// The first row's middle, below the top of the panel.
constexpr double kFirstRowMiddle = kPanelTop + 30;
constexpr double kTitleInset = 8;
constexpr double kTitleSize = 16;  // as made
constexpr double kArrowSize = 6;
constexpr double kArrowPlace = 0.884;   // of the screen's width
constexpr double kLoadingPlace = 0.40;  // of the screen's height

}  // namespace

std::shared_ptr<TabletNewsListView> TabletNewsListView::create(TabletNewsNavigator& nav,
                                                               Direction direction) {
  auto view = std::make_shared<TabletNewsListView>(nav);
  view->direction_ = direction;
  view->build();
  return view;
}

TabletNewsListView::~TabletNewsListView() {
  nav_.context().engine().runtime().cancelTimer(tapTimer_);
}

void TabletNewsListView::build() {
  const ViewContext& app = nav_.context();
  auto& engine = app.engine();
  engine::Group& panel = nav_.newsListPanel();
  nav_.scroller().stop();
  emptyPanel(engine, panel);
  // Whatever the header held for a list or a detail goes: toggle, Edit, back button and star.
  nav_.clearHeaderButtons();
  nav_.setHeaderTitle(std::string(kNewsListTitle));
  content_ = newPanelContent(engine, panel, "newsList");
  rowsGroup_ = engine.display().newGroup(content_.get());
  if (direction_ != Direction::Left) {
    engine::TextStyle style;
    style.font = app.globals().reg;
    style.size = 16;
    loading_ = addText(engine.display(), content_.get(), std::string(kNewsLoadingText), style);
    loading_->setX(kMainCentreX);
    loading_->setY(kVisibleTop + kVisibleHeight * kLoadingPlace);
    loading_->name = "newsLoading";
  } else {
    panel.setX(-kSlideDistance);
  }
}

void TabletNewsListView::load(Direction direction) {
  std::weak_ptr<TabletNewsListView> weak = weak_from_this();
  NewsDelivery deliver = [weak](std::vector<RssItem> items) {
    auto self = weak.lock();
    if (self && self->nav_.showsNewsList(*self)) self->showItems(std::move(items));
  };
  nav_.newsFetch().load(direction, std::move(deliver));
}

void TabletNewsListView::showItems(std::vector<RssItem> items) {
  if (loading_) loading_->removeSelf();
  loading_.reset();
  // A later notice's feed replaces the rows in place.
  while (rowsGroup_->numChildren() > 0) rowsGroup_->child(0)->removeSelf();
  items_ = std::move(items);
  rows_ = newsRows(items_);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    addRow(i, kFirstRowMiddle + static_cast<double>(i) * kRowHeight);
  }
  engine::Group& panel = nav_.newsListPanel();
  MomentumScroller& scroller = nav_.scroller();
  scroller.detach();
  scroller.attach(std::static_pointer_cast<engine::Group>(panel.shared_from_this()));
  if (direction_ == Direction::Left) panel.setY(nav_.savedNewsPanelY());
}

void TabletNewsListView::addRow(std::size_t i, double middle) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  auto row = display.newGroup(rowsGroup_.get());
  row->name = "newsRow";
  row->setY(middle);
  // The news list draws a row alone with the first row's image.
  const RowPlace place = rowPlace(i, rows_.size());
  const char* image = groupedRowImage(place == RowPlace::Only ? RowPlace::First : place);
  auto ground = display.newImage(row.get(), image, kRowWidth, kRowHeight);
  ground->setX(kMainCentreX);

  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = kTitleSize;
  style.wrapWidth = (kRowWidth - 2 * kTitleInset - kArrowSize - 4) / kTextScale;
  style.boxHeight = lineHeight(style);  // one line
  // Cut after the last whole word that fits, with "...", as the phone's rows are.
  auto title = addText(display, row.get(), fitOnOneLine(rows_[i].title, style), style);
  title->setAnchorX(0);
  title->setX(kRowLeft + kTitleInset);
  title->name = "newsRowTitle";

  auto arrow = display.newImage(row.get(), "images/arrow.png", kArrowSize, kArrowSize);
  arrow->setX(kScreenWidth * kArrowPlace);

  // The row hears taps only; its drags go on down to the scroller.
  std::weak_ptr<TabletNewsListView> weak = weak_from_this();
  row->addTapListener([weak, i](const engine::TapEvent&) {
    if (auto self = weak.lock()) self->onRowTap(i);
    return true;
  });
}

void TabletNewsListView::onRowTap(std::size_t i) {
  if (i >= rows_.size() || !tapsEnabled_) return;
  if (nav_.scroller().dragged() || nav_.panelOpen() || !nav_.showsNewsList(*this)) return;
  const auto keep = shared_from_this();
  auto& runtime = nav_.context().engine().runtime();
  nav_.context().playTap();
  tapsEnabled_ = false;
  std::weak_ptr<TabletNewsListView> weak = weak_from_this();
  tapTimer_ = runtime.setTimeout(kTapLock, [weak] {
    if (auto self = weak.lock()) self->tapsEnabled_ = true;
  });
  nav_.savedNewsPanelY() = nav_.newsListPanel().y();
  nav_.showNewsArticle(items_[rows_[i].item]);
}

}  // namespace brevio
