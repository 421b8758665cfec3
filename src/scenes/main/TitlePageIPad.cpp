#include "scenes/main/TitlePageIPad.h"

#include <algorithm>

#include "engine/runtime/Console.h"
#include "views/main_screen/PhoneRows.h"
#include "views/main_screen/RowTarget.h"
#include "rules/register/StoryRegister.h"
#include "views/navigation/TabletChrome.h"
#include "views/pages/MarkAllRead.h"
#include "records/story/CategoryCode.h"
#include "scenes/main/TitlePage.h"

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

TabletMainScene::TabletMainScene(const SceneContext& context) : context_(context) {}

TabletMainScene::~TabletMainScene() { clean(); }

engine::GroupPtr TabletMainScene::build() {
  auto& engine = context().engine();
  engine.native().setActivityIndicator(false);
  buildFrame();
  engine.input().setMultitouch(true);
  buildSideBar();
  buildHeaderStrip();
  data_.results = syncRegister(engine.files(), feed().infoArray, context().today());
  data_.favourites.regionFlags = data_.results.regionFlags;
  loadFavourites();
  buildSideButtons();
  showFirstPage();
  poll_ = engine.runtime().setInterval(kResumePollPeriod, [this] { pollResume(); });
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
  sideBar_ = display.newGroup(root_.get());
  sideBar_->name = "sideBar";
  modalLayer_ = display.newGroup(root_.get());
  modalLayer_->name = "modalLayer";
  bands_ = display.newGroup(root_.get());
  bands_->name = "blackBands";

  // The main area's white ground is where the momentum scroller hears drags.
  touchArea_ = display.newRect(background_.get(), kMainWidth, kVisibleHeight, kWhite);
  touchArea_->anchorX = touchArea_->anchorY = 0;
  touchArea_->x = kMainLeft;
  touchArea_->y = kVisibleTop;
  touchArea_->name = "mainArea";
  scroller_ = MomentumScroller::create(context().engine(), touchArea_);

  // In front of everything, just outside the visible area: what slides beyond it is hidden.
  for (const double y : {kVisibleTop - kBandHeight, kVisibleTop + kVisibleHeight}) {
    auto band = display.newRect(bands_.get(), kScreenWidth, kBandHeight, kBlack);
    band->anchorX = band->anchorY = 0;
    band->y = y;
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
  root_->xScale = sx;
  root_->yScale = sy;
  root_->x = m.screenOriginX() + (m.actualContentWidth() - kScreenWidth * sx) / 2;
  root_->y =
      m.screenOriginY() + (m.actualContentHeight() - kVisibleHeight * sy) / 2 - kVisibleTop * sy;
}

void TabletMainScene::buildSideBar() {
  const ViewContext& app = context();
  auto& display = app.engine().display();
  auto ground =
      display.newImage(sideBar_.get(), "images/iPadRect.png", kSideBarWidth, kVisibleHeight);
  ground->anchorX = ground->anchorY = 0;
  ground->y = kVisibleTop;

  engine::TextStyle brand{kTitleFont, 20, kWhite};
  auto velmora = addText(display, sideBar_.get(), "VELMORA", brand);
  velmora->anchorX = 0;
  velmora->x = 8;
  velmora->y = kVisibleTop + 10;
  engine::TextStyle sub{app.globals().reg, 14, kWhite};
  auto brevio = addText(display, sideBar_.get(), "Brevio", sub);
  brevio->anchorX = 0;
  brevio->x = 8;
  brevio->y = kVisibleTop + 21;

  engine::ButtonOptions reload;
  reload.defaultFile = "images/reload-iPad.png";
  reload.overFile = "images/reload-hit.png";
  reload.width = reload.height = kReloadSize;
  reload.onRelease = [this] { reloadFeed(); };
  reload_ = engine::Button::create(app.engine(), sideBar_.get(), std::move(reload));
  reload_->x = kSideBarWidth - 8 - kReloadSize / 2;
  reload_->y = kVisibleTop + 15;
  reload_->name = "reloadButton";
}

void TabletMainScene::buildHeaderStrip() {
  auto& display = context().engine().display();
  auto strip = display.newRect(sideBar_.get(), kMainWidth, kHeaderHeight, kWhite);
  strip->anchorX = strip->anchorY = 0;
  strip->x = kMainLeft;
  strip->y = kVisibleTop;
  strip->name = "headerStrip";
  auto rule = display.newRect(sideBar_.get(), kMainWidth, kRuleHeight, kBlack);
  rule->anchorX = rule->anchorY = 0;
  rule->x = kMainLeft;
  rule->y = kVisibleTop + kHeaderHeight - kRuleHeight;
  engine::TextStyle style{kTitleFont, kTitleSize, kTitleBlue};
  headerTitle_ = addText(display, sideBar_.get(), "PLEASE SELECT A CATEGORY", style);
  headerTitle_->x = kMainCentreX;
  headerTitle_->y = kHeaderMiddle;
  headerTitle_->name = "headerTitle";
  headerButtons_ = display.newGroup(sideBar_.get());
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
    button->x = b.x;
    button->y = kSideButtonsY;
    button->name = std::string(spec.id) + "Button";
    sideButtons_.push_back(button);
  }
}

void TabletMainScene::showFirstPage() {
  const std::string page = feed().showPage;
  if (page == "favs") {
    loadFavourites();
    createMainBrevio();
    createCategoryList(kFavouritesIndex, Direction::Reload);
    currentPage_ = TabletPage::Brevio;
    menu_->highlight(kFavouritesIndex);
    return;
  }
  // "brevio", and anything the tablet does not know, shows the side menu alone.
  createMainBrevio();
  currentPage_ = TabletPage::Brevio;
}

void TabletMainScene::createMainBrevio() {
  brevioDepth_ = BrevioDepth::Menu;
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
  if (brevioDepth_ == BrevioDepth::Month) closeMonthView();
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
  removeMap();
  removeMonthView();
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
    brevioDepth_ = BrevioDepth::List;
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

// The Preferences, Information and Add Post pages come with their own work; until then each
// panel opens and closes with its frame, its title and its closing button.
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

RegionFlags TabletMainScene::storedRegionFlags() {
  loadFavourites();
  return data_.favourites.regionFlags;
}

bool TabletMainScene::markAllRead() {
  if (!markEveryStoryRead(context().engine().files())) {
    engine::consoleLine("Mark All: the story register could not be written");
    return false;
  }
  data_.results = syncRegister(context().engine().files(), feed().infoArray, context().today());
  // All seven labels at once, Latest and Favourites included.
  refreshCountLabels();
  return true;
}

std::function<void()> TabletMainScene::reloadAction() {
  engine::Native& native = context().engine().native();
  return [&native, getAppInformation = context_.getAppInformation] {
    native.setActivityIndicator(true);
    if (getAppInformation) getAppInformation();
  };
}

// The month view and the map come with the calendar work; until then the toggles switch their
// image and mode only.
void TabletMainScene::openMonthView() {
  removeMonthView();
  scroller_->stop();
  emptyPanel(context().engine(), *monthPanel_);
  brevioDepth_ = BrevioDepth::Month;
  month_ = TabletMonthView::create(*this, *monthPanel_);
}

void TabletMainScene::closeMonthView() {
  removeMonthView();
  brevioDepth_ = BrevioDepth::List;
}

void TabletMainScene::removeMonthView() {
  if (!month_) return;
  month_->remove();
  month_.reset();
}

void TabletMainScene::openMapView() {
  removeMap();
  scroller_->stop();
  brevioDepth_ = BrevioDepth::Maps;
  const engine::Bounds area{kMainLeft, kPanelTop, kMainLeft + kMainWidth,
                            kPanelTop + kMapPanelHeight};
  map_ = std::make_unique<NoticeMap>(context(), *monthPanel_, area, data_.results.arts, true);
}

void TabletMainScene::closeMapView() {
  removeMap();
  brevioDepth_ = BrevioDepth::List;
}

void TabletMainScene::removeMap() {
  if (!map_) return;
  map_->remove();
  map_.reset();
}

void TabletMainScene::showCourseDetail(const Story& drawn) {
  const std::optional<std::size_t> at =
      currentPosition(data_.results, data_.favourites, kCoursesIndex, DetailRecord{drawn});
  std::optional<DetailRecord> record =
      at ? detailRecordAt(data_, kCoursesIndex, *at) : std::nullopt;
  detail_ = TabletDetailView::createFromMonth(*this, record ? std::move(*record) : drawn);
}

void TabletMainScene::backToMonthView() {
  auto& engine = context().engine();
  for (const engine::GroupPtr& panel : {monthPanel_, listPanel_}) {
    engine.tweens().cancelAll(panel.get());
    slideTo(engine, panel, 0);
  }
  clearHeaderButtons();
  brevioDepth_ = BrevioDepth::Month;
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

void TabletMainScene::pollResume() {
  if (!feed().resumeActive) return;
  data_.results = syncRegister(context().engine().files(), feed().infoArray, context().today());
  feed().resumeActive = false;
  refreshCountLabels();
}

void TabletMainScene::clearHeaderButtons() {
  while (headerButtons_->numChildren() > 0) {
    headerButtons_->child(headerButtons_->numChildren() - 1)->removeSelf();
  }
  context().engine().runtime().noteChange();
}

void TabletMainScene::setHeaderTitle(const std::string& title) {
  headerTitle_->setText(title);
  context().engine().runtime().noteChange();
}

void TabletMainScene::setShowPage(const std::string& page) { feed().showPage = page; }

void TabletMainScene::createCategoryList(int categoryIndex, Direction direction) {
  list_ = TabletListView::create(*this, categoryIndex, direction);
}

void TabletMainScene::showStoryDetail(int categoryIndex, std::size_t itemIndex) {
  auto record = detailRecordAt(data_, categoryIndex, itemIndex);
  if (!record) return;
  showStoryRecord(categoryIndex, std::move(*record));
}

void TabletMainScene::showStoryRecord(int categoryIndex, DetailRecord record) {
  detail_ = TabletDetailView::create(*this, categoryIndex, std::move(record));
}

void TabletMainScene::reopenScene() { context_.mavrel.changeScene("titlepageiPad"); }

void TabletMainScene::reloadFeed() {
  context().engine().native().setActivityIndicator(true);
  context_.getAppInformation();
}

void TabletMainScene::loadFavourites() {
  data_.favourites =
      brevio::loadFavourites(context().engine().files(), data_.favourites.regionFlags);
  if (menu_) menu_->setCount(kFavouritesIndex, data_.favourites.favouriteCount);
}

void TabletMainScene::refreshCountLabels() {
  if (!menu_) return;
  for (int i = kFundingIndex; i <= kLatestIndex; ++i) menu_->setCount(i, menuCount(data_, i));
}

void TabletMainScene::clean() {
  if (cleaned_) return;
  cleaned_ = true;
  engine::consoleLine("TITLEPAGE IS BEING CLEANED");
  auto& runtime = context().engine().runtime();
  runtime.cancelTimer(poll_);
  runtime.cancelTimer(guardReset_);
  // The native map is not in the display tree: it goes before anything else.
  removeMap();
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
  for (const engine::GroupPtr& g : {bands_, modalLayer_, sideBar_, articlePanel_, newsListPanel_,
                                    detailPanel_, monthPanel_, listPanel_, background_}) {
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

FeedState& TabletMainScene::feed() { return context_.mavrel.feedState(); }

}  // namespace brevio
