#include "views/main_screen/TabletListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display/Fonts.h"
#include "views/main_screen/EmptyListTexts.h"
#include "views/main_screen/PhoneText.h"
#include "views/main_screen/RowTarget.h"
#include "rules/register/StoryRegister.h"
#include "views/navigation/GroupedRows.h"
#include "views/navigation/TabletChrome.h"
#include "records/story/CategoryCode.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kRowLeft = kMainCentreX - TabletListView::kRowWidth / 2;
constexpr double kListTop = kPanelTop + 8;
constexpr double kTitleInset = 8;
constexpr double kEditShift = 10;
constexpr engine::Ms kEditSlide{120};
constexpr double kTitleBoxWidth = 400;  // as made; 200 points shown
constexpr double kTitleSize = 16;
constexpr double kArrowSize = 6;
constexpr double kHeaderButtonW = 24, kHeaderButtonH = 15;
constexpr double kHeaderButtonInset = 8;
constexpr double kDeleteW = 15, kDeleteH = 16;

const char* editImage(bool editMode, bool pressed) {
  // Pressed, the button shows the state that its release brings.
  if (pressed) return editMode ? "images/editBtn-hit@2.png" : "images/doneBtn-hit@2.png";
  return editMode ? "images/doneBtn@2.png" : "images/editBtn@2.png";
}

}  // namespace

double TabletListView::rowHeightFor(int titleLines) {
  if (titleLines >= kMostTitleLines) return kTallestRowHeight;
  if (titleLines == 2) return kTallRowHeight;
  return kRowHeight;
}

std::shared_ptr<TabletListView> TabletListView::create(TabletNavigator& nav, int categoryIndex,
                                                       Direction direction) {
  auto view = std::make_shared<TabletListView>(nav, categoryIndex);
  view->build(direction);
  return view;
}

void TabletListView::build(Direction direction) {
  const ViewContext& app = nav_.context();
  auto& engine = app.engine();
  engine::Group& panel = nav_.listPanel();
  nav_.setShowPage(ShowPage::Brevio);
  nav_.enterBrevioPage();
  nav_.setBrevioDepth(BrevioDepth::List);
  // A spring-back or slide still running on the panel belongs to the build before.
  nav_.scroller().stop();
  emptyPanel(engine, panel);
  nav_.clearHeaderButtons();

  const double offset = tablet::startOffset(direction);
  editMode_ = direction == Direction::Reload;
  content_ = newPanelContent(engine, panel, "categoryList");

  buildHeaderButton();

  const std::vector<ListRowModel> models = listRows(nav_.data(), index_);
  rows_.reserve(models.size());
  double y = kListTop;
  for (std::size_t i = 0; i < models.size(); ++i) {
    Row row;
    row.model = models[i];
    if (!row.model.isHeader) row.record = detailRecordAt(nav_.data(), index_, i);
    rows_.push_back(std::move(row));
  }
  // Built once all are known: a row's background goes by its place among them.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    y = rows_[i].model.isHeader ? addHeaderRow(i, y) : addStoryRow(i, y);
  }
  if (rows_.empty()) buildEmptyTexts();

  const CategoryCode* code = categoryByIndex(index_);
  if (code && code->listTitleTablet) nav_.setHeaderTitle(std::string(*code->listTitleTablet));

  MomentumScroller& scroller = nav_.scroller();
  scroller.detach();
  scroller.attach(std::static_pointer_cast<engine::Group>(panel.shared_from_this()));
  if (direction == Direction::Left) panel.setY(nav_.data().savedListOffset);

  if (offset != 0) {
    panel.setX(offset);
    slideTo(engine, panel.shared_from_this(), 0);
  }
}

void TabletListView::buildHeaderButton() {
  const ViewContext& app = nav_.context();
  std::weak_ptr<TabletListView> weak = weak_from_this();
  engine::ButtonOptions options;
  options.width = kHeaderButtonW;
  options.height = kHeaderButtonH;
  engine::ButtonPtr* slot = nullptr;
  if (index_ == kCoursesIndex || index_ == kNoticeBoardIndex) {
    options.defaultFile = listToggleImage(toggleMode_, index_, false);
    options.overFile = listToggleImage(toggleMode_, index_, true);
    options.onRelease = [weak] {
      if (auto self = weak.lock()) self->onToggle();
    };
    slot = &toggle_;
  } else if (index_ == kFavouritesIndex) {
    nav_.setShowPage(ShowPage::Favs);
    options.defaultFile = editImage(editMode_, false);
    options.overFile = editImage(editMode_, true);
    options.onRelease = [weak] {
      if (auto self = weak.lock()) self->onEdit();
    };
    slot = &edit_;
  } else {
    return;
  }
  auto button = engine::Button::create(app.engine(), &nav_.headerButtons(), std::move(options));
  button->setX(kScreenWidth - kHeaderButtonInset - kHeaderButtonW / 2);
  button->setY(kHeaderMiddle);
  button->name = slot == &toggle_ ? "viewToggle" : "editButton";
  *slot = button;
}

double TabletListView::addStoryRow(std::size_t i, double top) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  Row& row = rows_[i];
  row.group = display.newGroup(content_.get());
  row.group->name = "listRow";
  row.group->setY(top);

  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = kTitleSize;
  style.wrapWidth = kTitleBoxWidth;
  // The lines the title takes pick the row's height (a line's height is the font's, whatever
  // the letters); a title of more lines is cut to the tallest row's, after its last whole word
  // that fits with "...".
  double titleW = 0, titleH = 0;
  engine::Fonts::instance().measure(row.model.text, style, &titleW, &titleH);
  const int lines = std::max(1, static_cast<int>(std::lround(titleH / lineHeight(style))));
  const double height = rowHeightFor(lines);
  const std::string shown =
      lines > kMostTitleLines ? fitOnLines(row.model.text, style, kMostTitleLines) : row.model.text;

  auto ground =
      display.newImage(row.group.get(), groupedRowImage(i, rows_.size()), kRowWidth, height);
  ground->setAnchorX(0);
  ground->setAnchorY(0);
  ground->setX(kRowLeft);

  row.title = addText(display, row.group.get(), shown, style);
  row.title->setAnchorX(0);
  row.title->setX(kRowLeft + kTitleInset + (editMode_ ? kEditShift : 0));
  row.title->setY(height / 2);
  row.title->name = "rowTitle";

  const double arrowX = kRowLeft + kRowWidth - kTitleInset - kArrowSize / 2;
  auto arrow = display.newImage(row.group.get(), "images/arrow.png", kArrowSize, kArrowSize);
  arrow->setX(arrowX);
  arrow->setY(height / 2);

  if (index_ != kFavouritesIndex && row.model.isNew) {
    engine::TextStyle badge;
    badge.font = app.globals().bold;
    badge.size = 10;
    badge.color = kNewBadgeBlue;
    auto text = addText(display, row.group.get(), "NEW", badge);
    text->setAnchorX(1);
    text->setAnchorY(1);
    text->setX(kRowLeft + kRowWidth - 3);
    text->setY(height - 1);
    text->name = "newBadge";
  }

  std::weak_ptr<TabletListView> weak = weak_from_this();
  if (index_ == kFavouritesIndex && row.model.storyId) {
    engine::ButtonOptions opts;
    opts.defaultFile = "images/deleteBtn@2.png";
    opts.width = kDeleteW;
    opts.height = kDeleteH;
    const std::string storyID = *row.model.storyId;
    opts.onRelease = [weak, storyID] {
      if (auto self = weak.lock()) self->deleteFavourite(storyID);
    };
    row.deleteButton = engine::Button::create(app.engine(), row.group.get(), std::move(opts));
    row.deleteButton->setX(kRowLeft + kTitleInset + kEditShift - 1 - kDeleteW / 2);
    row.deleteButton->setY(height / 2);
    row.deleteButton->setVisible(editMode_);
    row.deleteButton->name = "deleteButton";
  }

  // The row hears taps only; its drags go on down to the scroller.
  row.group->addTapListener([weak, i](const engine::TapEvent&) {
    if (auto self = weak.lock()) self->onRowTap(i);
    return true;
  });
  return top + height;
}

double TabletListView::addHeaderRow(std::size_t i, double top) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  Row& row = rows_[i];
  row.group = display.newGroup(content_.get());
  row.group->name = "headerRow";
  row.group->setY(top);
  auto ground = display.newImage(row.group.get(),
                                 i == 0 ? "images/locRects1Cat2.png" : "images/locRects2Cat2.png",
                                 kRowWidth, kHeaderRowHeight);
  ground->setAnchor(0, 0);
  ground->setX(kRowLeft);
  engine::TextStyle style;
  style.font = app.globals().bold;
  style.size = 16;
  style.color = kWhite;
  style.embossed = true;
  auto text = addText(display, row.group.get(), row.model.text, style);
  text->setAnchorX(0);
  text->setX(kRowLeft + kTitleInset);
  text->setY(kHeaderRowHeight / 2);
  text->name = "headerText";
  return top + kHeaderRowHeight;
}

void TabletListView::buildEmptyTexts() {
  EmptyListLayout layout;
  layout.centreX = kMainCentreX;
  layout.top = kPanelTop + 90;
  layout.textScale = kTextScale;
  layout.favTitleSize = 18;
  layout.favTitleStep = 12;
  layout.favTitleGap = 24;
  layout.imageWidth = 160;
  layout.imageHeight = 25;
  layout.imageStep = 26;
  layout.adviceSize = 16;
  layout.adviceStep = 11;
  layout.otherSize = 16;
  layout.otherStep = 11;
  layout.otherGap = 22;
  addEmptyListTexts(nav_.context(), content_.get(), index_ == kFavouritesIndex, layout);
}

void TabletListView::onRowTap(std::size_t i) {
  if (i >= rows_.size() || rows_[i].model.isHeader) return;
  if (nav_.scroller().dragged() || nav_.mapOpen() || nav_.panelOpen()) return;
  const auto keep = shared_from_this();
  SceneData& data = nav_.data();
  const Row& row = rows_[i];
  nav_.context().playTap();
  // The record is looked up by its id in the results as they are now.
  const std::optional<std::size_t> position =
      row.record ? currentPosition(data.results, data.favourites, index_, *row.record)
                 : std::nullopt;
  if (index_ != kFavouritesIndex && row.model.storyId) {
    const auto unread = newRowIndex(data.results, row.model.storyId);
    if (unread) {
      (void)markStoryRead(nav_.context().engine().files(), data.results, *row.model.storyId);
      nav_.refreshCountLabels();
    }
  }
  data.selectedStoryCat = row.model.letter.empty() ? "none" : row.model.letter;
  data.savedListOffset = nav_.listPanel().y();
  if (position) {
    nav_.showStoryDetail(index_, *position);
  } else if (row.record) {
    nav_.showStoryRecord(index_, *row.record);
  }
}

void TabletListView::onToggle() {
  if (!toggle_) return;
  const bool courses = index_ == kCoursesIndex;
  if (toggleMode_ == ListToggleMode::List) {
    toggleMode_ = courses ? ListToggleMode::Month : ListToggleMode::Map;
    nav_.setBrevioDepth(courses ? BrevioDepth::Month : BrevioDepth::Maps);
    if (courses) {
      nav_.openMonthView();
    } else {
      nav_.openMapView();
    }
  } else {
    toggleMode_ = ListToggleMode::List;
    nav_.setBrevioDepth(BrevioDepth::List);
    if (courses) {
      nav_.closeMonthView();
    } else {
      nav_.closeMapView();
    }
  }
  toggle_->setImages(listToggleImage(toggleMode_, index_, false),
                     listToggleImage(toggleMode_, index_, true));
}

void TabletListView::resetToggle() {
  toggleMode_ = ListToggleMode::List;
  if (toggle_) {
    toggle_->setImages(listToggleImage(toggleMode_, index_, false),
                       listToggleImage(toggleMode_, index_, true));
  }
}

void TabletListView::onEdit() {
  if (!edit_) return;
  editMode_ = !editMode_;
  edit_->setImages(editImage(editMode_, false), editImage(editMode_, true));
  auto& engine = nav_.context().engine();
  for (Row& row : rows_) {
    if (row.deleteButton) row.deleteButton->setVisible(editMode_);
    if (!row.title) continue;
    engine::TweenParams p;
    p.time = kEditSlide;
    p.x = kRowLeft + kTitleInset + (editMode_ ? kEditShift : 0);
    engine.tweens().to(row.title, std::move(p));
  }
}

void TabletListView::deleteFavourite(const std::string& storyID) {
  if (deleting_ || !editMode_) return;
  deleting_ = true;
  (void)removeFavourite(nav_.context().engine().files(), storyID);
  nav_.reopenScene();
}

}  // namespace brevio
