#include "scenes/main/TitlePageIPad.h"

#include <algorithm>

#include "engine/runtime/Console.h"
#include "views/main_screen/PhoneRows.h"
#include "views/main_screen/RowTarget.h"
#include "rules/register/StoryRegister.h"
#include "views/navigation/TabletChrome.h"
#include "records/story/CategoryCode.h"

namespace brevio {

using namespace tablet;

namespace {

constexpr double kBandHeight = 60;
// The right-hand panel under the header strip, where the map stands.
constexpr double kMapPanelHeight = 338;
constexpr double kRuleHeight = 0.4;
constexpr double kReloadSize = 13;
constexpr double kMenuTop = 14;
constexpr double kSideButtonsY = 326;
constexpr double kTitleSize = 20;

}  // namespace

TabletMainScene::TabletMainScene(const SceneContext& context)
    : context_(context),
      // Unlike the phone's menu, which shows new counts when it is built again, the side menu
      // rewrites its count labels at once.
      core_(context, kTitlePageIPadScene,
            MainSceneCore::Hooks{
                [this] { refreshCountLabels(); },
                [this] {
                  if (menu_) menu_->setCount(kFavouritesIndex, data().favourites.favouriteCount);
                },
            }) {}

TabletMainScene::~TabletMainScene() { clean(); }

engine::GroupPtr TabletMainScene::build() {
  auto& engine = context().engine();
  engine.native().setActivityIndicator(false);
  buildFrame();
  engine.input().setMultitouch(true);
  buildSideBar();
  buildHeaderStrip();
  core_.firstSync();
  loadFavourites();
  buildSideButtons();
  showFirstPage();
  core_.startResumePoll();
  return root_;
}

void TabletMainScene::buildFrame() {
  auto& display = context().engine().display();
  root_ = std::make_shared<engine::Group>();
  root_->name = "titlepageiPad";
  background_ = display.newGroup(root_.get());
  listPanel_ = display.newGroup(root_.get());
  listPanel_->name = "listPanel";
  monthPanel_ = display.newGroup(root_.get());
  monthPanel_->name = "monthPanel";
  detailPanel_ = display.newGroup(root_.get());
  detailPanel_->name = "detailPanel";
  newsListPanel_ = display.newGroup(root_.get());
  newsListPanel_->name = "newsListPanel";
  articlePanel_ = display.newGroup(root_.get());
  articlePanel_->name = "articlePanel";
  // The main area's scroll indicator, in front of whatever content it scrolls.
  auto indicators = display.newGroup(root_.get());
  indicators->name = "scrollIndicators";
  sideBar_ = display.newGroup(root_.get());
  sideBar_->name = "sideBar";
  // The main area's header is a region of its own beside the side bar: Tab walks the side bar,
  // then the header, then the panel beneath it (engine/focus/FocusOrder.h).
  header_ = display.newGroup(root_.get());
  header_->name = "header";
  modalLayer_ = display.newGroup(root_.get());
  modalLayer_->name = "modalLayer";
  bands_ = display.newGroup(root_.get());
  bands_->name = "blackBands";

  // The main area's white ground is where the momentum scroller hears drags.
  touchArea_ = display.newRect(background_.get(), kMainWidth, kVisibleHeight, kWhite);
  touchArea_->setAnchor(0, 0);
  touchArea_->setX(kMainLeft);
  touchArea_->setY(kVisibleTop);
  touchArea_->name = "mainArea";
  scroller_ = MomentumScroller::create(context().engine(), touchArea_);
  scroller_->showIndicatorIn(*indicators);

  // In front of everything, just outside the visible area: what slides beyond it is hidden.
  for (const double y : {kVisibleTop - kBandHeight, kVisibleTop + kVisibleHeight}) {
    auto band = display.newRect(bands_.get(), kScreenWidth, kBandHeight, kBlack);
    band->setAnchor(0, 0);
    band->setY(y);
  }
  fitToScreen();
}

void TabletMainScene::fitToScreen() {
  // The frame is 480 x 360 points from y -20, which a 4:3 screen letterboxed around the content
  // area shows whole. A screen that stretches the content area (iPad3) shows only its 480 x 320
  // points, each stretched more in height than in width: the frame is fitted into what is shown,
  // with square points again, so nothing is cut off or stretched.
  const auto& m = context().engine().display().metrics();
  const double fit = std::min(m.pixelWidth / kScreenWidth, m.pixelHeight / kVisibleHeight);
  const double sx = fit / m.pixelsPerPointX, sy = fit / m.pixelsPerPointY;
  root_->setXScale(sx);
  root_->setYScale(sy);
  root_->setX(m.screenOriginX() + (m.actualContentWidth() - kScreenWidth * sx) / 2);
  root_->setY(m.screenOriginY() + (m.actualContentHeight() - kVisibleHeight * sy) / 2 -
              kVisibleTop * sy);
}

void TabletMainScene::buildSideBar() {
  const ViewContext& app = context();
  auto& display = app.engine().display();
  auto ground =
      display.newImage(sideBar_.get(), "images/iPadRect.png", kSideBarWidth, kVisibleHeight);
  ground->setAnchor(0, 0);
  ground->setY(kVisibleTop);

  engine::TextStyle brand{kTitleFont, 20, kWhite};
  auto velmora = addText(display, sideBar_.get(), "VELMORA", brand);
  velmora->setAnchorX(0);
  velmora->setX(8);
  velmora->setY(kVisibleTop + 10);
  engine::TextStyle sub{app.globals().reg, 14, kWhite};
  auto brevio = addText(display, sideBar_.get(), "Brevio", sub);
  brevio->setAnchorX(0);
  brevio->setX(8);
  brevio->setY(kVisibleTop + 21);

  engine::ButtonOptions reload;
  reload.defaultFile = "images/reload-iPad.png";
  reload.overFile = "images/reload-hit.png";
  reload.width = reload.height = kReloadSize;
  reload.onRelease = [this] { reloadFeed(); };
  reload_ = engine::Button::create(app.engine(), sideBar_.get(), std::move(reload));
  reload_->setX(kSideBarWidth - 8 - kReloadSize / 2);
  reload_->setY(kVisibleTop + 15);
  reload_->name = "reloadButton";
}

void TabletMainScene::buildHeaderStrip() {
  auto& display = context().engine().display();
  auto strip = display.newRect(header_.get(), kMainWidth, kHeaderHeight, kWhite);
  strip->setAnchor(0, 0);
  strip->setX(kMainLeft);
  strip->setY(kVisibleTop);
  strip->name = "headerStrip";
  auto rule = display.newRect(header_.get(), kMainWidth, kRuleHeight, kBlack);
  rule->setAnchor(0, 0);
  rule->setX(kMainLeft);
  rule->setY(kVisibleTop + kHeaderHeight - kRuleHeight);
  engine::TextStyle style{kTitleFont, kTitleSize, kTitleBlue};
  headerTitle_ = addText(display, header_.get(), "PLEASE SELECT A CATEGORY", style);
  headerTitle_->setX(kMainCentreX);
  headerTitle_->setY(kHeaderMiddle);
  headerTitle_->name = "headerTitle";
  headerButtons_ = display.newGroup(header_.get());
  headerButtons_->name = "headerButtons";
}

void TabletMainScene::buildSideButtons() {
  const ViewContext& app = context();
  const struct {
    SidePanelKind kind;
    double x;
  } row[] = {{SidePanelKind::Post, 34}, {SidePanelKind::Info, 84}, {SidePanelKind::Prefs, 124}};
  for (const auto& b : row) {
    const SidePanelSpec& spec = sidePanelSpec(b.kind);
    engine::ButtonOptions options;
    options.defaultFile = spec.image;
    options.overFile = spec.pressed;
    options.width = spec.buttonW;
    options.height = spec.buttonH;
    const SidePanelKind kind = b.kind;
    options.onRelease = [this, kind] { onSideButton(kind); };
    auto button = engine::Button::create(app.engine(), sideBar_.get(), std::move(options));
    button->setX(b.x);
    button->setY(kSideButtonsY);
    button->name = std::string(spec.id) + "Button";
    sideButtons_.push_back(button);
  }
}

void TabletMainScene::showFirstPage() {
  if (core_.feed().showPage == ShowPage::Favs) {
    loadFavourites();
    createMainBrevio();
    createCategoryList(kFavouritesIndex, Direction::Reload);
    currentPage_ = TabletPage::Brevio;
    menu_->highlight(kFavouritesIndex);
    return;
  }
  // The menu, and the phone's pages that the tablet does not have, show the side menu alone.
  createMainBrevio();
  currentPage_ = TabletPage::Brevio;
}

void TabletMainScene::createMainBrevio() {
  core_.setDepth(BrevioDepth::Menu);
  if (menu_) return;
  menu_ = SideMenuView::create(context(), sideBar_.get(), kMenuTop,
                               [this](int index) { selectCategory(index); });
  refreshCountLabels();
}

void TabletMainScene::selectCategory(int index) {
  if (!selectGuard_) return;
  selectGuard_ = false;
  auto& runtime = context().engine().runtime();
  runtime.cancelTimer(guardReset_);
  guardReset_ = runtime.setTimeout(kSelectGuardTime, [this] { selectGuard_ = true; });
  if (mapOpen()) closeMapView();
  if (core_.depth() == BrevioDepth::Month) closeMonthView();
  clearMainArea();
  if (index == kNewsIndex) {
    showNewsList();
  } else {
    createCategoryList(index, Direction::InPlace);
  }
}

void TabletMainScene::clearMainArea() {
  auto& engine = context().engine();
  scroller_->stop();
  scroller_->detach();
  core_.removeMap();
  MainSceneCore::removeMonthView(month_);
  for (const engine::GroupPtr& panel :
       {listPanel_, monthPanel_, detailPanel_, newsListPanel_, articlePanel_}) {
    emptyPanel(engine, *panel);
  }
  clearHeaderButtons();
  list_.reset();
  detail_.reset();
  newsList_.reset();
  newsArticle_.reset();
}

void TabletMainScene::onSideButton(SidePanelKind kind) {
  // The dimming layer takes every touch while a panel is up; this guards the code paths too.
  if (panel_) return;
  context().playTap();
  panelOpen_ = true;
  if (mapOpen()) {
    closeMapView();
    if (list_) list_->resetToggle();
    core_.setDepth(BrevioDepth::List);
  }
  if (kind == SidePanelKind::Post) postPanelOpen_ = true;
  panel_ = SidePanelView::open(
      context(), *modalLayer_, kind,
      [this] {
        panelOpen_ = false;
        postPanelOpen_ = false;
        if (panel_) panelClosing(*panel_);
      },
      [this] { panelClosed(); });
  switch (kind) {
    case SidePanelKind::Prefs:
      fillPrefsPanel(*panel_);
      break;
    case SidePanelKind::Info:
      fillInfoPanel(*panel_);
      break;
    case SidePanelKind::Post:
      fillPostPanel(*panel_);
      break;
  }
}

void TabletMainScene::fillPrefsPanel(SidePanelView& panel) {
  prefsPanel_ = PreferencesPanel::fill(*this, panel.content());
}

void TabletMainScene::fillInfoPanel(SidePanelView& panel) {
  infoPanel_ = InformationPanel::fill(context(), panel.content());
}

void TabletMainScene::fillPostPanel(SidePanelView&) {
  // The web view does not slide with the panel: it fades in its final place.
  postPanel_ = AddPostPanel::open(context(), *modalLayer_);
}

void TabletMainScene::panelClosing(SidePanelView& panel) {
  switch (panel.kind()) {
    case SidePanelKind::Prefs:
      if (prefsPanel_) prefsPanel_->done();
      break;
    case SidePanelKind::Post:
      if (postPanel_) postPanel_->fadeOut();
      break;
    case SidePanelKind::Info:
      break;
  }
}

void TabletMainScene::panelClosed() {
  if (postPanel_) postPanel_->remove();
  postPanel_.reset();
  prefsPanel_.reset();
  infoPanel_.reset();
  panel_.reset();
}

void TabletMainScene::openMonthView() {
  MainSceneCore::removeMonthView(month_);
  scroller_->stop();
  emptyPanel(context().engine(), *monthPanel_);
  core_.setDepth(BrevioDepth::Month);
  month_ = TabletMonthView::create(*this, *monthPanel_);
}

void TabletMainScene::openMapView() {
  // The scroller's glide stops before the map takes the panel.
  scroller_->stop();
  const engine::Bounds area{kMainLeft, kPanelTop, kMainLeft + kMainWidth,
                            kPanelTop + kMapPanelHeight};
  core_.openMap(*monthPanel_, area, true);
}

void TabletMainScene::showCourseDetail(const Story& drawn) {
  const std::optional<std::size_t> at =
      currentPosition(data().results, data().favourites, kCoursesIndex, DetailRecord{drawn});
  std::optional<DetailRecord> record =
      at ? detailRecordAt(data(), kCoursesIndex, *at) : std::nullopt;
  detail_ = TabletDetailView::createFromMonth(*this, record ? std::move(*record) : drawn);
}

void TabletMainScene::backToMonthView() {
  auto& engine = context().engine();
  for (const engine::GroupPtr& panel : {monthPanel_, listPanel_}) {
    engine.tweens().cancelAll(panel.get());
    slideTo(engine, panel, 0);
  }
  clearHeaderButtons();
  core_.setDepth(BrevioDepth::Month);
  if (list_) {
    list_->restoreHeaderButton();
    const CategoryCode* code = categoryByIndex(kCoursesIndex);
    if (code && code->listTitleTablet) setHeaderTitle(std::string(*code->listTitleTablet));
  }
  scroller_->stop();
  scroller_->detach();
  scroller_->attach(listPanel_);
  detail_.reset();
}

void TabletMainScene::clearHeaderButtons() {
  while (headerButtons_->numChildren() > 0) {
    headerButtons_->child(headerButtons_->numChildren() - 1)->removeSelf();
  }
}

void TabletMainScene::setHeaderTitle(const std::string& title) { headerTitle_->setText(title); }

void TabletMainScene::createCategoryList(int categoryIndex, Direction direction) {
  list_ = TabletListView::create(*this, categoryIndex, direction);
}

void TabletMainScene::showStoryDetail(int categoryIndex, std::size_t itemIndex) {
  auto record = detailRecordAt(data(), categoryIndex, itemIndex);
  if (!record) return;
  showStoryRecord(categoryIndex, std::move(*record));
}

void TabletMainScene::showStoryRecord(int categoryIndex, DetailRecord record) {
  detail_ = TabletDetailView::create(*this, categoryIndex, std::move(record));
}

void TabletMainScene::refreshCountLabels() {
  if (!menu_) return;
  for (int i = kFundingIndex; i <= kLatestIndex; ++i) menu_->setCount(i, menuCount(data(), i));
}

void TabletMainScene::clean() {
  if (cleaned_) return;
  cleaned_ = true;
  engine::consoleLine("TITLEPAGE IS BEING CLEANED");
  context().engine().runtime().cancelTimer(guardReset_);
  // The poll stops, and the native map, which is not in the display tree, goes first.
  core_.clean();
  month_.reset();
  if (scroller_) {
    scroller_->stop();
    scroller_->detach();
  }
  if (panel_) panel_->remove();
  // An open Add Post panel goes with its web view: no native view outlives the scene.
  if (postPanel_) postPanel_->remove();
  postPanel_.reset();
  prefsPanel_.reset();
  infoPanel_.reset();
  panelOpen_ = postPanelOpen_ = false;
  for (const engine::GroupPtr& g :
       {bands_, modalLayer_, header_, sideBar_, articlePanel_, newsListPanel_, detailPanel_,
        monthPanel_, listPanel_, background_}) {
    if (g) g->removeSelf();
  }
  panel_.reset();
  detail_.reset();
  list_.reset();
  newsList_.reset();
  newsArticle_.reset();
  newsFetch_.reset();
  menu_.reset();
  sideButtons_.clear();
  reload_.reset();
  scroller_.reset();
}

}  // namespace brevio
