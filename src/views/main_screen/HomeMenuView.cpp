#include "views/main_screen/HomeMenuView.h"

#include "engine/widgets/Press.h"
#include "views/main_screen/PhoneRows.h"
#include "views/main_screen/PhoneText.h"
#include "records/story/CategoryCode.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

using namespace phone;

namespace {

constexpr int kMenuRows = 7;
constexpr double kFirstRowHeight = 73;
constexpr double kRowHeight = 56;
constexpr double kTextLeft = 12;
constexpr double kTitleBoxWidth = 260;
constexpr double kFirstTitleBoxHeight = 40;
constexpr double kReloadSize = 22;
constexpr double kReloadAreaW = 60, kReloadAreaH = 44;
constexpr engine::Color kCountGrey{0.5, 0.5, 0.5, 1};

}  // namespace

std::shared_ptr<HomeMenuView> HomeMenuView::create(PhoneNavigator& nav, Direction direction) {
  auto view = std::make_shared<HomeMenuView>(nav);
  view->build(direction);
  return view;
}

void HomeMenuView::build(Direction direction) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  engine::Group* top = &nav_.topLayer();
  nav_.loadFavourites();
  nav_.setBrevioDepth(BrevioDepth::Menu);

  title_ = addPageTitle(display, top, "BREVIO");
  buildReload();

  engine::TableViewOptions options =
      contentTableOptions(std::weak_ptr<HomeMenuView>(weak_from_this()), &HomeMenuView::renderRow,
                          &HomeMenuView::onRowTouch);
  table_ = engine::TableView::create(app.engine(), top, std::move(options));
  table_->name = "homeMenu";
  for (int i = 1; i <= kMenuRows; ++i) {
    engine::RowOptions row;
    row.height = i == kFundingIndex ? kFirstRowHeight : kRowHeight;
    table_->insertRow(row);
  }
  // The tab bar stays over the menu.
  nav_.bringTopToFront();

  if (direction == Direction::Left) {
    for (const engine::ObjectPtr& part :
         {engine::ObjectPtr(table_), engine::ObjectPtr(title_), engine::ObjectPtr(reloadImage_),
          engine::ObjectPtr(reloadArea_)}) {
      part->setX(part->x() - kSlideDistance);
      slideBy(app.engine(), part, kSlideDistance);
    }
  }
}

void HomeMenuView::buildReload() {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  engine::Group* top = &nav_.topLayer();
  const ScaledSize size = scaled(app, kReloadSize, kReloadSize);
  reloadImage_ = display.newGroup(top);
  reloadImage_->name = "reloadButton";
  reloadNormal_ = display.newImage(reloadImage_.get(), "images/reload@2.png", size.w, size.h);
  reloadHit_ = display.newImage(reloadImage_.get(), "images/reload-hit@2.png", size.w, size.h);
  reloadHit_->setVisible(false);
  const double cx = kScreenWidth - 8 - size.w / 2;
  reloadNormal_->setPosition(cx, kTitleBarMiddle);
  reloadHit_->setPosition(cx, kTitleBarMiddle);

  // Larger than the image, so that a finger finds it easily; it is the part that hears touches.
  reloadArea_ = display.newRect(top, kReloadAreaW, kReloadAreaH, engine::Color{1, 1, 1, 1});
  reloadArea_->setAlpha(0.01);
  reloadArea_->setAnchorX(0);
  reloadArea_->setAnchorY(0.5);
  reloadArea_->setX(kScreenWidth - kReloadAreaW);
  reloadArea_->setY(kTitleBarMiddle);
  reloadArea_->name = "reloadArea";
  std::weak_ptr<HomeMenuView> weak = weak_from_this();
  engine::PressOptions press;
  press.look = [weak](bool down) {
    auto self = weak.lock();
    if (!self) return;
    self->reloadNormal_->setVisible(!down);
    self->reloadHit_->setVisible(down);
  };
  // The reload acts on the release wherever the finger lifts, and its hit image stays while the
  // finger is down: the area is in the screen's corner, and a finger that slid off it still meant
  // it.
  press.contains = [](double, double) { return true; };
  press.onAct = [weak] {
    if (auto self = weak.lock()) self->nav_.reloadFeed();
  };
  engine::addPress(nav_.context().engine(), *reloadArea_, std::move(press));
}

void HomeMenuView::renderRow(const engine::RowRenderEvent& e) {
  const ViewContext& app = nav_.context();
  auto& display = app.engine().display();
  const int index = static_cast<int>(e.index) + 1;
  const CategoryCode* code = categoryByIndex(index);
  if (!code || !code->menuTitlePhone) return;
  const auto& s = app.globals().buttonScale;
  const double yScale = s ? s->y : 1;

  engine::TextStyle titleStyle;
  titleStyle.font = app.globals().bold;
  titleStyle.size = 16;
  if (index == kFundingIndex) {
    titleStyle.wrapWidth = kTitleBoxWidth;
    titleStyle.boxHeight = titleBoxHeight(titleStyle, kFirstTitleBoxHeight, yScale, 2);
  }
  const std::string titleText(*code->menuTitlePhone);
  auto title = display.newText(&e.row, titleText, titleStyle);
  title->setAnchorX(0);
  title->setX(kTextLeft);
  title->setY(e.height / 2);
  title->name = "menuTitle";

  engine::TextStyle countStyle;
  countStyle.font = app.globals().reg;
  countStyle.size = 17;
  countStyle.color = kCountGrey;
  auto count = display.newText(&e.row, countText(menuCount(nav_.data(), index)), countStyle);
  count->setAnchorX(0);
  count->setX(kTextLeft + lastLineWidth(titleText, titleStyle) + 4);
  // On the title's last line: a two-line title ends half a line below the middle.
  const bool twoLines = title->contentHeight() > 1.5 * lineHeight(titleStyle);
  count->setY(twoLines ? e.height / 2 + lineHeight(titleStyle) / 2 : e.height / 2);
  count->name = "menuCount";

  const ScaledSize arrowSize = scaled(app, 20, 20);
  auto arrow = display.newImage(&e.row, "images/arrow.png", arrowSize.w, arrowSize.h);
  arrow->setX(e.width - 8 - arrowSize.w / 2);
  arrow->setY(e.height / 2);
}

void HomeMenuView::onRowTouch(const engine::RowTouchEvent& e) {
  if (!rowTouchActs(e)) return;
  if (!guard_.take()) return;
  const auto keep = shared_from_this();
  nav_.context().playTap();
  table_->reloadRow(e.index);
  nav_.createBrevio2(static_cast<int>(e.index) + 1, Direction::Right);
}

void HomeMenuView::slideAway() {
  auto& engine = nav_.context().engine();
  for (const engine::ObjectPtr& part :
       {engine::ObjectPtr(table_), engine::ObjectPtr(title_), engine::ObjectPtr(reloadImage_),
        engine::ObjectPtr(reloadArea_)}) {
    if (!part) continue;
    std::weak_ptr<engine::DisplayObject> weak = part;
    slideTo(engine, part, -kSlideDistance, [weak] {
      if (auto o = weak.lock()) o->removeSelf();
    });
  }
}

void HomeMenuView::remove() {
  for (const engine::ObjectPtr& part :
       {engine::ObjectPtr(table_), engine::ObjectPtr(title_), engine::ObjectPtr(reloadImage_),
        engine::ObjectPtr(reloadArea_)}) {
    if (part) part->removeSelf();
  }
}

}  // namespace brevio
