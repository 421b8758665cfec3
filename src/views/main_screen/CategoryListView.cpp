#include "views/main_screen/CategoryListView.h"

#include "views/main_screen/EmptyListTexts.h"
#include "views/main_screen/PhoneText.h"
#include "views/main_screen/RowTarget.h"
#include "rules/register/StoryRegister.h"
#include "records/story/CategoryCode.h"
#include "rules/stories/Favourites.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

using namespace phone;

namespace {

constexpr double kStoryRowHeight = 56;
constexpr double kHeaderRowHeight = 24;
constexpr double kTitleLeft = 12;
constexpr double kEditShift = 20;
constexpr engine::Ms kEditSlide{120};
constexpr double kTitleBoxWidth = 260;
constexpr double kOneLineBox = 20, kTwoLineBox = 40;
constexpr engine::Color kHeaderTop{0.62, 0.64, 0.67, 1};
constexpr engine::Color kHeaderBottom{0.42, 0.44, 0.47, 1};
constexpr engine::Color kEmptyTextGrey{0.3, 0.3, 0.3, 1};

const char* toggleImage(CategoryListView::ToggleMode mode, int index, bool pressed) {
  return listToggleImage(mode, index, pressed);
}

}  // namespace

std::shared_ptr<CategoryListView> CategoryListView::create(
    PhoneNavigator& nav, int categoryIndex, Direction direction,
    const std::optional<std::string>& extra) {
  auto view = std::make_shared<CategoryListView>(nav, categoryIndex);
  view->build(direction, extra);
  return view;
}

void CategoryListView::build(Direction direction, const std::optional<std::string>& extra) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  // Without a direction a list comes in from the right.
  const double offset = direction == Direction::InPlace ? kSlideDistance : startOffset(direction);
  editMode_ = direction == Direction::Reload;
  nav_.setBrevioDepth(BrevioDepth::List);

  group_ = display.newGroup(&nav_.viewLayer());
  group_->name = "categoryList";
  group_->setX(offset);
  rows_ = listRows(nav_.data(), index_);

  const CategoryCode* code = categoryByIndex(index_);
  if (code && code->listTitlePhone)
    addPageTitle(display, group_.get(), std::string(*code->listTitlePhone));
  if (index_ == kFavouritesIndex) nav_.setShowPage(ShowPage::Favs);
  if (rows_.empty()) {
    buildEmptyTexts();
  } else {
    buildTable();
  }
  buildButtons(extra);

  if (offset != 0) slideBy(app.engine(), group_, -offset);
  if (direction != Direction::Left) nav_.slideMenuAway();
  if (direction == Direction::Left && table_) table_->setContentOffset(nav_.data().savedListOffset);
}

void CategoryListView::buildButtons(const std::optional<std::string>& extra) {
  const ViewContext& app = nav_.context();
  std::weak_ptr<CategoryListView> weak = weak_from_this();
  back_ = addTitleBarButton(app, group_.get(), BarEnd::Left, "images/backBtn@2.png",
                            "images/backBtn-hit@2.png", 36, 29, [weak] {
                              if (auto self = weak.lock()) self->onBack();
                            });
  back_->name = "backButton";
  if (index_ == kCoursesIndex || index_ == kNoticeBoardIndex) {
    if (index_ == kCoursesIndex && extra == "courses") {
      toggleMode_ = ToggleMode::Month;
      nav_.setBrevioDepth(BrevioDepth::Month);
    }
    toggle_ =
        addTitleBarButton(app, group_.get(), BarEnd::Right, toggleImage(toggleMode_, index_, false),
                          toggleImage(toggleMode_, index_, true), 47, 29, [weak] {
                            if (auto self = weak.lock()) self->onToggle();
                          });
    toggle_->name = "viewToggle";
  }
  if (index_ == kFavouritesIndex && !rows_.empty()) {
    edit_ = addTitleBarButton(app, group_.get(), BarEnd::Right,
                              editMode_ ? "images/doneBtn@2.png" : "images/editBtn@2.png", "", 47,
                              29, [weak] {
                                if (auto self = weak.lock()) self->onEdit();
                              });
    edit_->name = "editButton";
  }
}

void CategoryListView::buildTable() {
  const ViewContext& app = nav_.context();
  engine::TableViewOptions options =
      contentTableOptions(std::weak_ptr<CategoryListView>(weak_from_this()),
                          &CategoryListView::renderRow, &CategoryListView::onRowTouch);
  table_ = engine::TableView::create(app.engine(), group_.get(), std::move(options));
  table_->name = "listTable";
  for (const ListRowModel& row : rows_) {
    engine::RowOptions opts;
    opts.height = row.isHeader ? kHeaderRowHeight : kStoryRowHeight;
    opts.isCategory = row.isHeader;
    table_->insertRow(opts);
  }
}

void CategoryListView::buildEmptyTexts() {
  const ViewContext& app = nav_.context();
  EmptyListLayout layout;
  layout.centreX = kScreenWidth / 2;
  layout.top = 150;
  layout.colour = kEmptyTextGrey;
  const ScaledSize image = scaled(app, 320, 50);
  layout.imageWidth = image.w;
  layout.imageHeight = image.h;
  addEmptyListTexts(app, group_.get(), index_ == kFavouritesIndex, layout);
}

void CategoryListView::renderRow(const engine::RowRenderEvent& e) {
  if (e.index >= rows_.size()) return;
  ListRowModel& row = rows_[e.index];
  if (row.isHeader) return renderHeader(e, row);
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  const auto& s = app.globals().buttonScale;
  const double yScale = s ? s->y : 1;

  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = 16;
  style.wrapWidth = kTitleBoxWidth;
  const int lines = row.twoLineTitle() ? 2 : 1;
  style.boxHeight = titleBoxHeight(style, lines == 2 ? kTwoLineBox : kOneLineBox, yScale, lines);
  auto title = display.newText(&e.row, fitOnLines(row.text, style, lines), style);
  title->setAnchorX(0);
  title->setX(kTitleLeft + (editMode_ ? kEditShift : 0));
  title->setY(e.height / 2);
  title->name = "rowTitle";

  const ScaledSize arrowSize = scaled(app, 20, 20);
  const double arrowX = e.width - 8 - arrowSize.w / 2;
  auto arrow = display.newImage(&e.row, "images/arrow.png", arrowSize.w, arrowSize.h);
  arrow->setX(arrowX);
  arrow->setY(e.height / 2);

  // The badge follows the register as it is now, so it goes as soon as the story is opened.
  if (index_ != kFavouritesIndex) {
    row.unreadRow = newRowIndex(nav_.data().results, row.storyId);
    row.isNew = row.unreadRow.has_value();
  }
  if (row.isNew) {
    engine::TextStyle badge;
    badge.font = app.globals().bold;
    badge.size = 9;
    badge.color = kNewBadgeBlue;
    auto text = display.newText(&e.row, "NEW", badge);
    text->setX(arrowX);
    text->setY(e.height - 9);
    text->name = "newBadge";
  }

  if (index_ == kFavouritesIndex && row.storyId) {
    const ScaledSize size = scaled(app, 29, 32);
    engine::ButtonOptions opts;
    opts.defaultFile = "images/deleteBtn@2.png";
    opts.width = size.w;
    opts.height = size.h;
    std::weak_ptr<CategoryListView> weak = weak_from_this();
    const std::string storyID = *row.storyId;
    opts.onRelease = [weak, storyID] {
      if (auto self = weak.lock()) self->deleteFavourite(storyID);
    };
    auto del = engine::Button::create(app.engine(), &e.row, std::move(opts));
    del->setX(2 + size.w / 2);
    del->setY(e.height / 2);
    del->setVisible(editMode_);
    del->name = "deleteButton";
  }
}

void CategoryListView::renderHeader(const engine::RowRenderEvent& e, const ListRowModel& row) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  auto ground = display.newRect(&e.row, e.width, e.height, kHeaderTop);
  ground->setGradientBottom(kHeaderBottom);
  ground->setAnchor(0, 0);
  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = 17;
  style.color = engine::Color{1, 1, 1, 1};
  style.wrapWidth = kTitleBoxWidth;
  style.boxHeight = kOneLineBox;
  style.embossed = true;
  auto text = display.newText(&e.row, row.text, style);
  text->setAnchorX(0);
  text->setX(kTitleLeft);
  text->setY(e.height / 2);
  text->name = "headerText";
}

void CategoryListView::onRowTouch(const engine::RowTouchEvent& e) {
  if (!rowTouchActs(e)) return;
  if (e.index >= rows_.size() || rows_[e.index].isHeader) return;
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  SceneData& data = nav_.data();
  const ListRowModel row = rows_[e.index];
  // Decided now, by the story's id against the current results: the results may come from a
  // later sync than the row, whose position may then hold another story or nothing.
  const auto unread = newRowIndex(data.results, row.storyId);
  if (index_ != kFavouritesIndex && unread && row.storyId) {
    (void)markStoryRead(nav_.context().engine().files(), data.results, *row.storyId);
  }
  data.selectedStoryCat = row.letter.empty() ? "none" : row.letter;
  data.savedListOffset = table_->contentOffset();
  table_->reloadRow(e.index);
  nav_.context().playTap();
  const auto position = row.record
                            ? currentPosition(data.results, data.favourites, index_, *row.record)
                            : std::nullopt;
  if (position) {
    nav_.showStoryDetail(index_, *position);
  } else if (row.record) {
    nav_.showStoryDetailOf(index_, *row.record);
  }
}

void CategoryListView::onBack() {
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  back_->setEnabled(false);
  nav_.context().playTap();
  nav_.setShowPage(ShowPage::Brevio);
  // The month view or the map's group slides with the list (the native map goes first).
  nav_.slideListAway(kSlideDistance);
  nav_.createHomeMenu(Direction::Left);
}

void CategoryListView::onToggle() {
  // A list on its way out (back button, row, tab) opens nothing more.
  if (!toggle_ || !guard_.isUp()) return;
  if (toggleMode_ == ToggleMode::List) {
    toggleMode_ = index_ == kCoursesIndex ? ToggleMode::Month : ToggleMode::Map;
    if (index_ == kCoursesIndex) {
      nav_.openMonthView();
    } else {
      nav_.openMapView();
    }
  } else {
    toggleMode_ = ToggleMode::List;
    if (index_ == kCoursesIndex) {
      nav_.closeMonthView();
    } else {
      nav_.closeMapView();
    }
  }
  toggle_->setImages(toggleImage(toggleMode_, index_, false),
                     toggleImage(toggleMode_, index_, true));
}

void CategoryListView::onEdit() {
  if (!edit_ || !table_) return;
  editMode_ = !editMode_;
  edit_->setImages(editMode_ ? "images/doneBtn@2.png" : "images/editBtn@2.png", "");
  auto& engine = nav_.context().engine();
  for (std::size_t i = 0; i < table_->rowCount(); ++i) {
    engine::Group* row = table_->rowGroup(i);
    if (!row) continue;
    for (const engine::ObjectPtr& child : row->children()) {
      if (child->name == "deleteButton") child->setVisible(editMode_);
      if (child->name == "rowTitle") {
        engine::TweenParams p;
        p.time = kEditSlide;
        p.x = kTitleLeft + (editMode_ ? kEditShift : 0);
        engine.tweens().to(child, std::move(p));
      }
    }
  }
}

void CategoryListView::deleteFavourite(const std::string& storyID) {
  (void)removeFavourite(nav_.context().engine().files(), storyID);
  nav_.reopenScene();
}

void CategoryListView::slideAway(double dx) {
  back_->setEnabled(false);
  slideAwayBy(nav_.context().engine(), group_, dx);
}

}  // namespace brevio
