#include "views/main_screen/SideMenuView.h"

#include <string>

#include "engine/widgets/Press.h"
#include "views/main_screen/PhoneRows.h"
#include "views/navigation/TabletChrome.h"
#include "records/story/CategoryCode.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kTextLeft = 8;
constexpr double kCountGap = 3;
constexpr engine::Color kCountGrey{0.45, 0.45, 0.45, 1};
constexpr engine::Color kCountLightGrey{0.85, 0.87, 0.9, 1};
const engine::TextPtr kNoLabel;

}  // namespace

std::shared_ptr<SideMenuView> SideMenuView::create(const ViewContext& app, engine::Group* parent,
                                                   double top, std::function<void(int)> onSelect) {
  auto view = std::make_shared<SideMenuView>(app, std::move(onSelect));
  view->build(parent, top);
  return view;
}

void SideMenuView::build(engine::Group* parent, double top) {
  auto& display = app_.engine().display();
  std::weak_ptr<SideMenuView> weak = weak_from_this();
  double y = top;
  for (int index = 1; index <= kEntries; ++index) {
    const CategoryCode* code = categoryByIndex(index);
    Entry& entry = entries_[static_cast<std::size_t>(index - 1)];
    const double h = index == 1 ? kFirstEntryHeight : kEntryHeight;
    entry.rect = display.newRect(parent, kSideBarWidth, h, kTitleBlue);
    entry.rect->setAnchor(0, 0);
    entry.rect->setY(y);
    entry.rect->setAlpha(0.01);
    entry.rect->name = "menuEntry" + std::to_string(index);

    engine::TextStyle titleStyle;
    titleStyle.font = app_.globals().bold;
    titleStyle.size = 15;
    const std::string title(code ? code->menuTitleTablet : "");
    entry.title = addText(display, parent, title, titleStyle);
    entry.title->setAnchorX(0);
    entry.title->setX(kTextLeft);
    entry.title->setY(y + h / 2);
    entry.title->name = "menuTitle";

    if (index <= kLatestIndex) {
      engine::TextStyle countStyle;
      countStyle.font = app_.globals().reg;
      countStyle.size = 15;
      countStyle.color = kCountGrey;
      entry.count = addText(display, parent, countText(0), countStyle);
      entry.count->setAnchorX(0);
      entry.count->setX(kTextLeft + entry.title->width() * kTextScale + kCountGap);
      entry.count->setY(y + h / 2);
      entry.count->name = "menuCount";
    }

    auto line = display.newImage(parent, "images/iPadRectLine.png", kSideBarWidth, 1);
    line->setAnchor(0, 0);
    line->setY(y + h);
    y += h + 1;

    // No pressed look: the entry is drawn selected once it acts.
    engine::PressOptions press;
    press.onAct = [weak, index] {
      auto self = weak.lock();
      if (!self) return;
      self->app_.playTap();
      self->highlight(index);
      if (self->onSelect_) self->onSelect_(index);
    };
    engine::addPress(app_.engine(), *entry.rect, std::move(press));
  }
}

void SideMenuView::highlight(int index) {
  selected_ = index;
  for (int i = 1; i <= kEntries; ++i) drawEntry(i, i == index);
}

void SideMenuView::drawEntry(int index, bool selected) {
  Entry& entry = entries_[static_cast<std::size_t>(index - 1)];
  entry.rect->setAlpha(selected ? 1 : 0.01);
  entry.title->setColor(selected ? kWhite : kBlack);
  if (entry.count) entry.count->setColor(selected ? kCountLightGrey : kCountGrey);
}

void SideMenuView::setCount(int index, int n) {
  if (index < 1 || index > kLatestIndex) return;
  Entry& entry = entries_[static_cast<std::size_t>(index - 1)];
  if (!entry.count) return;
  // Anchored by its left edge, the label keeps its place whatever its new width.
  entry.count->setText(countText(n));
  entry.count->setAnchorX(0);
}

const engine::TextPtr& SideMenuView::countLabel(int index) const {
  if (index < 1 || index > kLatestIndex) return kNoLabel;
  return entries_[static_cast<std::size_t>(index - 1)].count;
}

const engine::RectPtr& SideMenuView::selectionRect(int index) const {
  return entries_[static_cast<std::size_t>(index < 1 ? 0 : index - 1)].rect;
}

}  // namespace brevio
