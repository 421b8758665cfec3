#include "scenes/main/TitlePage.h"

#include <algorithm>

#include "engine/runtime/Console.h"
#include "views/main_screen/RowTarget.h"
#include "rules/register/StoryRegister.h"
#include "views/pages/MarkAllRead.h"
#include "records/story/CategoryCode.h"

namespace brevio {

using namespace phone;

namespace {

engine::TabButtonOptions tab(const ViewContext& views, const char* id, const char* label,
                             const char* normal, const char* selected, double w, double h) {
  const ScaledSize size = scaled(views, w, h);
  return engine::TabButtonOptions{id, label, normal, selected, size.w, size.h};
}

}  // namespace

PhoneMainScene::PhoneMainScene(const SceneContext& context) : context_(context) {}

PhoneMainScene::~PhoneMainScene() { clean(); }

engine::GroupPtr PhoneMainScene::build() {
  context().engine().native().setActivityIndicator(false);
  buildFrame();
  data_.results = syncRegister(context().engine().files(), feed().infoArray, context().today());
  data_.favourites.regionFlags = data_.results.regionFlags;
  buildTabBar();
  showFirstPage();
  poll_ = context().engine().runtime().setInterval(kResumePollPeriod, [this] { pollResume(); });
  return root_;
}

void PhoneMainScene::buildFrame() {
  auto& display = context().engine().display();
  root_ = std::make_shared<engine::Group>();
  root_->name = "titlepage";
  background_ = display.newGroup(root_.get());
  aboutLayer_ = display.newGroup(root_.get());
  prefLayer_ = display.newGroup(root_.get());
  top_ = display.newGroup(root_.get());
  top_->name = "topGroup";
  auto white =
      display.newRect(background_.get(), kScreenWidth, kScreenHeight, engine::Color{1, 1, 1, 1});
  white->anchorX = white->anchorY = 0;
  auto rule = display.newImage(top_.get(), "images/blueBar.png", kScreenWidth, 4);
  rule->anchorX = rule->anchorY = 0;
  rule->y = kTitleBarHeight - 4;
  rule->name = "blueBar";
}

void PhoneMainScene::buildTabBar() {
  engine::TabBarOptions options;
  options.top = kScreenHeight - kTabBarHeight;
  options.width = kScreenWidth;
  options.height = kTabBarHeight;
  options.buttons = {
      tab(context(), "brevio", "Brevio", "images/tabIcon11.png", "images/tabIcon1.png", 30, 30),
      tab(context(), "post", "Post", "images/tabIcon22.png", "images/tabIcon2.png", 30, 30),
      tab(context(), "pref", "Preferences", "images/tabIcon32.png", "images/tabIcon3.png", 30, 30),
      tab(context(), "about", "About", "images/tabicon4New.png", "images/tabicon4NewHit.png", 60,
          30),
  };
  const std::string& page = feed().showPage;
  options.selected = page == "favs" ? "brevio" : page;
  options.onPress = [this](const std::string& id) { onTabPress(id); };
  tabBar_ = engine::TabBar::create(context().engine(), top_.get(), std::move(options));
  tabBar_->name = "tabBar";
}

void PhoneMainScene::showFirstPage() {
  const std::string page = feed().showPage;
  if (page == "brevio") {
    currentPage_ = PhonePage::Brevio;
    createHomeMenu(Direction::InPlace);
  } else if (page == "favs") {
    currentPage_ = PhonePage::Brevio;
    loadFavourites();
    createBrevio2(kFavouritesIndex, Direction::Reload);
  } else if (page == "pref") {
    currentPage_ = PhonePage::Pref;
    loadFavourites();
    showPreferences(Direction::InPlace);
  } else if (page == "about") {
    currentPage_ = PhonePage::About;
    loadFavourites();
    showAbout(Direction::InPlace);
  }
}

void PhoneMainScene::pollResume() {
  if (!feed().resumeActive) return;
  data_.results = syncRegister(context().engine().files(), feed().infoArray, context().today());
  feed().resumeActive = false;
}

void PhoneMainScene::onTabPress(const std::string& id) {
  context().playTap();
  const TabPlan plan = planTabPress(currentPage_, brevioDepth_, aboutDepth_, id);
  if (plan.openPost) {
    openPost();
    return;
  }
  leaveBy(plan.exit);
  if (plan.entry.builder == TabEntry::Builder::Nothing) return;
  currentPage_ = plan.page;
  setShowPage(std::string(pageKey(plan.page)));
  enterBy(plan.entry);
}

void PhoneMainScene::leaveBy(const TabExit& exit) {
  switch (exit.what) {
    case TabExit::What::Nothing:
      return;
    case TabExit::What::AboutContent:
      if (aboutPage_) aboutPage_->slideAway(exit.dx);
      aboutPage_.reset();
      return;
    case TabExit::What::NewsList:
    case TabExit::What::Article:
      leaveNews(exit.dx);
      return;
    case TabExit::What::PrefContent:
      // The page saves its regions at once and may ask to reload while it slides out.
      if (prefPage_) prefPage_->leave(exit.dx);
      prefPage_.reset();
      return;
    case TabExit::What::Menu:
      slideMenuAway();
      return;
    case TabExit::What::BrevioViews:
      if (detail_) {
        detail_->slideAway(exit.dx);
        detail_.reset();
      }
      slideListAway(exit.dx);
      slideDayListAway(exit.dx);
      return;
  }
}

void PhoneMainScene::enterBy(const TabEntry& entry) {
  switch (entry.builder) {
    case TabEntry::Builder::Nothing:
      return;
    case TabEntry::Builder::HomeMenu:
      createHomeMenu(entry.direction);
      return;
    case TabEntry::Builder::Pref:
      showPreferences(entry.direction);
      return;
    case TabEntry::Builder::About:
      showAbout(entry.direction);
      return;
  }
}

void PhoneMainScene::showPreferences(Direction direction) {
  prefPage_ = PreferencesPage::create(*this, *prefLayer_, direction);
}

void PhoneMainScene::showAbout(Direction direction) {
  aboutDepth_ = 1;
  aboutPage_ = AboutPage::create(context(), *aboutLayer_, direction, [this] { showNewsList(); });
}

void PhoneMainScene::openPost() {
  if (post_) return;
  // The regions are saved without asking; the page stays under the overlay with its changed
  // flag, so leaving it later still asks.
  if (currentPage_ == PhonePage::Pref && prefPage_) prefPage_->saveQuietly();
  post_ = PostOverlay::open(context(), *root_, [this] { post_.reset(); });
}

void PhoneMainScene::slideAwayAndForget(engine::GroupPtr& view, double dx) {
  if (!view) return;
  slideAwayBy(context().engine(), view, dx);
  view.reset();
}

void PhoneMainScene::bringTopToFront() {
  if (root_ && top_) root_->toFront(top_);
  // The Post overlay stands above everything, the tab bar included.
  if (root_ && post_ && post_->group()) root_->toFront(post_->group());
}

RegionFlags PhoneMainScene::storedRegionFlags() {
  // Each build of the Preferences page starts from the regions row as it is now.
  loadFavourites();
  return data_.favourites.regionFlags;
}

bool PhoneMainScene::markAllRead() {
  if (!markEveryStoryRead(context().engine().files())) {
    engine::consoleLine("Mark All: the story register could not be written");
    return false;
  }
  data_.results = syncRegister(context().engine().files(), feed().infoArray, context().today());
  return true;
}

std::function<void()> PhoneMainScene::reloadAction() {
  engine::Native& native = context().engine().native();
  return [&native, getAppInformation = context_.getAppInformation] {
    native.setActivityIndicator(true);
    if (getAppInformation) getAppInformation();
  };
}

void PhoneMainScene::setShowPage(const std::string& page) { feed().showPage = page; }

void PhoneMainScene::createHomeMenu(Direction direction) {
  menu_ = HomeMenuView::create(*this, direction);
}

void PhoneMainScene::createBrevio2(int categoryIndex, Direction direction,
                                   const std::optional<std::string>& extra) {
  // A month view or map left over the list that this one replaces goes with it.
  removeMap();
  removeMonthView();
  list_ = CategoryListView::create(*this, categoryIndex, direction, extra);
  if (categoryIndex == kCoursesIndex && extra == "courses") {
    month_ = PhoneMonthView::create(*this, true);
  }
  bringTopToFront();
}

void PhoneMainScene::showStoryDetail(int categoryIndex, std::size_t itemIndex) {
  openDetail(StoryDetailView::create(*this, categoryIndex, itemIndex));
}

void PhoneMainScene::showStoryDetailOf(int categoryIndex, DetailRecord record) {
  openDetail(StoryDetailView::create(*this, categoryIndex, std::move(record)));
}

void PhoneMainScene::openDetail(std::shared_ptr<StoryDetailView> detail) {
  if (!detail) return;
  detail_ = detail;
  bringTopToFront();
  slideListAway(-kSlideDistance);
  std::weak_ptr<StoryDetailView> weak = detail;
  detail->slideIn([this, weak] {
    if (weak.lock()) bringTopToFront();
  });
}

void PhoneMainScene::slideMenuAway() {
  if (!menu_) return;
  menu_->slideAway();
  menu_.reset();
}

void PhoneMainScene::slideListAway(double dx) {
  slideMapAway(dx);
  if (month_) {
    month_->slideAway(dx);
    month_.reset();
  }
  if (!list_) return;
  list_->slideAway(dx);
  list_.reset();
}

void PhoneMainScene::openMonthView() {
  removeMonthView();
  month_ = PhoneMonthView::create(*this, false);
  bringTopToFront();
}

void PhoneMainScene::closeMonthView() {
  removeMonthView();
  brevioDepth_ = BrevioDepth::List;
}

void PhoneMainScene::removeMonthView() {
  if (!month_) return;
  month_->remove();
  month_.reset();
}

void PhoneMainScene::openMapView() {
  removeMap();
  brevioDepth_ = BrevioDepth::Maps;
  const engine::Bounds area{0, kTitleBarHeight, kScreenWidth, kTitleBarHeight + kContentHeight};
  map_ = std::make_unique<NoticeMap>(context(), *root_, area, data_.results.arts, false);
  bringTopToFront();
}

void PhoneMainScene::closeMapView() {
  removeMap();
  brevioDepth_ = BrevioDepth::List;
}

void PhoneMainScene::removeMap() {
  if (!map_) return;
  map_->remove();
  map_.reset();
}

void PhoneMainScene::slideMapAway(double dx) {
  if (!map_) return;
  const engine::GroupPtr group = map_->group();
  map_->removeNative();
  context().engine().native().hideWebPopup();
  slideAwayBy(context().engine(), group, dx);
  map_.reset();
}

void PhoneMainScene::createDayList(const std::string& dateText, Direction direction) {
  if (direction != Direction::Left) slideListAway(-kSlideDistance);
  slideDayListAway(kSlideDistance);
  dayList_ = DayListView::create(*this, dateText, direction);
  bringTopToFront();
}

void PhoneMainScene::slideDayListAway(double dx) {
  if (!dayList_) return;
  dayList_->slideAway(dx);
  dayList_.reset();
}

void PhoneMainScene::showCourseDetail(const Story& drawn, const std::string& dayText) {
  const std::optional<std::size_t> at =
      currentPosition(data_.results, data_.favourites, kCoursesIndex, DetailRecord{drawn});
  auto detail = at ? StoryDetailView::create(*this, kCoursesIndex, *at)
                   : StoryDetailView::create(*this, kCoursesIndex, DetailRecord{drawn});
  if (!detail) return;
  detail->openedFromDay(dayText);
  detail_ = detail;
  bringTopToFront();
  slideDayListAway(-kSlideDistance);
  std::weak_ptr<StoryDetailView> weak = detail;
  detail->slideIn([this, weak] {
    if (weak.lock()) bringTopToFront();
  });
}

void PhoneMainScene::reopenScene() { context_.mavrel.changeScene("titlepage"); }

void PhoneMainScene::reloadFeed() {
  context().engine().native().setActivityIndicator(true);
  context_.getAppInformation();
}

void PhoneMainScene::loadFavourites() {
  data_.favourites =
      brevio::loadFavourites(context().engine().files(), data_.favourites.regionFlags);
}

void PhoneMainScene::clean() {
  if (cleaned_) return;
  cleaned_ = true;
  context().engine().runtime().cancelTimer(poll_);
  // The native map is not in the display tree: it goes before anything else.
  removeMap();
  // An open Post overlay goes with its web view: no native view outlives the scene.
  if (post_) post_->remove();
  post_.reset();
  if (menu_) menu_->remove();
  for (const engine::GroupPtr& g :
       {list_ ? list_->group() : nullptr, detail_ ? detail_->group() : nullptr,
        month_ ? month_->group() : nullptr, dayList_ ? dayList_->group() : nullptr,
        aboutPage_ ? aboutPage_->group() : nullptr, prefPage_ ? prefPage_->group() : nullptr,
        newsList_ ? newsList_->group() : nullptr, newsArticle_ ? newsArticle_->group() : nullptr,
        top_, prefLayer_, aboutLayer_, background_}) {
    if (g) g->removeSelf();
  }
  menu_.reset();
  list_.reset();
  detail_.reset();
  month_.reset();
  dayList_.reset();
  aboutPage_.reset();
  prefPage_.reset();
  newsList_.reset();
  newsArticle_.reset();
  newsFetch_.reset();
  tabBar_.reset();
}

FeedState& PhoneMainScene::feed() { return context_.mavrel.feedState(); }

}  // namespace brevio
