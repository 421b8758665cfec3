// One frame of the tablet's detail slide and of a momentum glide of its list at 2048 x 1536
// (the stretched iPad3), per pixel, against the phone's list frame per pixel in the same run (the
// phone's list screen as the app builds it, scrolling), and against painting the same visible
// content with Cairo and Pango directly.

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Fonts.h"
#include "engine/net/Http.h"
#include "engine/render/Painter.h"
#include "engine/widgets/TabBar.h"
#include "engine/widgets/TableView.h"
#include "views/main_screen/CategoryListView.h"
#include "views/navigation/TabletChrome.h"
#include "views/main_screen/TabletListView.h"
#include "views/navigation/TabletNavigator.h"
#include "records/story/CategoryCode.h"
#include "views/stories/TabletDetailView.h"
#include "views/navigation/PhoneNavigator.h"

namespace {

namespace fs = std::filesystem;
using engine::Ms;
constexpr Ms kFrame{16};
constexpr int kStories = 60;

fs::path scratch() {
  std::string pattern = (fs::temp_directory_path() / "brevio-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

std::unique_ptr<engine::Engine> makeEngine(const char* profileName, bool letterbox,
                                           const fs::path& dir) {
  const auto profile = *engine::deviceProfile(profileName);
  engine::EngineParts parts;
  parts.device = profile;
  parts.metrics =
      engine::computeMetrics(profile.pixelWidth, profile.pixelHeight, profile.landscape, letterbox);
  parts.cachesDir = dir / "caches";
  parts.resourceDir = BREVIO_RESOURCE_DIR;
  auto eng = std::make_unique<engine::Engine>(parts);
  (void)eng->files().prepareCaches();
  return eng;
}

brevio::Story story(int i) {
  brevio::Story s;
  s.id = std::to_string(1000 + i);
  s.category = "d";
  s.title = "Opportunity number " + std::to_string(i) + " for artists and makers";
  s.text = std::string(
      "A longer description of the opportunity, with who may apply, what it offers and how to "
      "get in touch with the people who run it. ");
  const std::string once(*s.text);
  s.text = once + once + once;
  s.expiry_date = "2027-01-05 00:00:00";
  s.contact_email = "someone@example.org";
  s.contact_url = "http://www.example.org";
  return s;
}

// How a frame is painted: whole, or as the window paints its frames, only the device pixels that
// changed since the painter's last frame (within their extent, one box).
enum class Paint { Whole, Changed };

void paintFrame(engine::Painter& painter, cairo_surface_t* surface, Paint how) {
  cairo_t* cr = cairo_create(surface);
  if (how == Paint::Whole) {
    painter.paint(cr);
  } else {
    cairo_region_t* changed = painter.changedArea();
    cairo_rectangle_int_t box;
    cairo_region_get_extents(changed, &box);
    cairo_region_destroy(changed);
    cairo_region_t* area = cairo_region_create_rectangle(&box);
    painter.paint(cr, area);
    cairo_region_destroy(area);
  }
  cairo_destroy(cr);
}

// What the app's views are built on: an engine of a profile with a fresh caches folder, and the
// view context over it. Declared first in a scene, it goes last, after the views built on it.
struct AppServices {
  explicit AppServices(const char* profile)
      : eng(makeEngine(profile, false, dir.path)),
        http(eng->runtime()),
        views(
            *eng, globals, settings,
            [] {
              return brevio::CalendarDate{2026, 12, 23};
            },
            http) {}

  // A folder of its own, removed after everything below it has gone.
  struct Folder {
    fs::path path = scratch();
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } dir;
  std::unique_ptr<engine::Engine> eng;
  brevio::Globals globals;
  brevio::Settings settings;
  engine::Http http;
  brevio::ViewContext views;
};

// The tablet frame as the scene builds it, with the real list and detail views in its panels.
class TabletBench : public brevio::TabletNavigator {
 public:
  TabletBench() : app_("tablet3") {
    using namespace brevio::tablet;
    auto& d = app_.eng->display();
    root_ = d.newGroup();
    auto area = d.newRect(root_.get(), kMainWidth, kVisibleHeight, kWhite);
    area->setAnchor(0, 0);
    area->setX(kMainLeft);
    area->setY(kVisibleTop);
    list_ = d.newGroup(root_.get());
    month_ = d.newGroup(root_.get());
    detail_ = d.newGroup(root_.get());
    side_ = d.newGroup(root_.get());
    auto bar = d.newImage(side_.get(), "images/iPadRect.png", kSideBarWidth, kVisibleHeight);
    bar->setAnchor(0, 0);
    bar->setY(kVisibleTop);
    header_ = d.newGroup(side_.get());
    auto strip = d.newRect(side_.get(), kMainWidth, kHeaderHeight, kWhite);
    strip->setAnchor(0, 0);
    strip->setX(kMainLeft);
    strip->setY(kVisibleTop);
    title_ = addText(d, side_.get(), "LATEST OPPORTUNITIES",
                     engine::TextStyle{kTitleFont, 20, kTitleBlue});
    title_->setX(kMainCentreX);
    title_->setY(kHeaderMiddle);
    root_->setYScale(320.0 / 360.0);  // as the scene fits itself to the stretched screen
    root_->setY(20 * root_->yScale());
    scroller_ = brevio::MomentumScroller::create(*app_.eng, area);
    for (int i = 0; i < kStories; ++i) data_.results.latestList.push_back({{}, story(i)});
    painter_ = std::make_unique<engine::Painter>(app_.eng->display());
    const auto& m = app_.eng->display().metrics();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
    engine::Fonts::instance();
  }
  ~TabletBench() override {
    cairo_surface_destroy(surface_);
    painter_.reset();
    scroller_.reset();
    listView_.reset();
    detailView_.reset();
    title_.reset();
    root_->removeSelf();
    root_.reset();
    list_.reset();
    month_.reset();
    detail_.reset();
    side_.reset();
    header_.reset();
  }

  void paint(Paint how = Paint::Whole) { paintFrame(*painter_, surface_, how); }
  void frame(Paint how = Paint::Whole) {
    app_.eng->runtime().advance(kFrame);
    paint(how);
  }
  [[nodiscard]] double pixels() const {
    const auto& m = app_.eng->display().metrics();
    return static_cast<double>(m.pixelWidth) * m.pixelHeight;
  }
  engine::Engine& eng() { return *app_.eng; }
  cairo_surface_t* surface() { return surface_; }

  const brevio::ViewContext& context() override { return app_.views; }
  brevio::SceneData& data() override { return data_; }
  engine::Group& listPanel() override { return *list_; }
  engine::Group& detailPanel() override { return *detail_; }
  engine::Group& headerButtons() override { return *header_; }
  void clearHeaderButtons() override {
    while (header_->numChildren() > 0) header_->child(0)->removeSelf();
  }
  void setHeaderTitle(const std::string& t) override { title_->setText(t); }
  brevio::MomentumScroller& scroller() override { return *scroller_; }
  engine::Group* popupParent() override { return root_.get(); }
  bool panelOpen() const override { return false; }
  bool mapOpen() const override { return false; }
  void setBrevioDepth(brevio::BrevioDepth) override {}
  brevio::BrevioDepth brevioDepth() const override { return brevio::BrevioDepth::List; }
  void setShowPage(brevio::ShowPage) override {}
  void enterBrevioPage() override {}
  void createCategoryList(int index, brevio::Direction direction) override {
    listView_ = brevio::TabletListView::create(*this, index, direction);
  }
  void showStoryDetail(int index, std::size_t item) override {
    auto record = brevio::detailRecordAt(data_, index, item);
    if (record) showStoryRecord(index, *record);
  }
  void showStoryRecord(int index, brevio::DetailRecord record) override {
    detailView_ = brevio::TabletDetailView::create(*this, index, std::move(record));
  }
  void openMonthView() override {}
  void closeMonthView() override {}
  void openMapView() override {}
  void closeMapView() override {}
  engine::Group& monthPanel() override { return *month_; }
  void showCourseDetail(const brevio::Story&) override {}
  void backToMonthView() override {}
  void reopenScene() override {}
  void loadFavourites() override {}
  void refreshCountLabels() override {}

 private:
  AppServices app_;
  brevio::SceneData data_;
  engine::GroupPtr root_, list_, month_, detail_, side_, header_;
  engine::TextPtr title_;
  brevio::MomentumScrollerPtr scroller_;
  std::shared_ptr<brevio::TabletListView> listView_;
  std::shared_ptr<brevio::TabletDetailView> detailView_;
  std::unique_ptr<engine::Painter> painter_;
  cairo_surface_t* surface_ = nullptr;
};

void perPixel(benchmark::State& state, double frames, double pixels) {
  state.counters["frame_us"] =
      benchmark::Counter(frames * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pixels"] = pixels;
}

// The detail panel sliding in over the list: 16 frames of 16 ms, painted.
void detailSlide(benchmark::State& state, Paint how) {
  TabletBench b;
  b.createCategoryList(brevio::kLatestIndex, brevio::Direction::InPlace);
  b.paint();
  constexpr int kFrames = 16;
  for (auto _ : state) {
    b.showStoryDetail(brevio::kLatestIndex, 3);
    for (int f = 0; f < kFrames; ++f) b.frame(how);
    state.PauseTiming();
    b.createCategoryList(brevio::kLatestIndex, brevio::Direction::InPlace);
    b.frame(how);
    state.ResumeTiming();
  }
  perPixel(state, kFrames, b.pixels());
}
void BM_TabletDetailSlide(benchmark::State& state) { detailSlide(state, Paint::Whole); }
void BM_TabletDetailSlideChanged(benchmark::State& state) { detailSlide(state, Paint::Changed); }
BENCHMARK(BM_TabletDetailSlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletDetailSlideChanged)->Unit(benchmark::kMillisecond);

// A flick of the list and 40 frames of its glide, painted.
void glide(benchmark::State& state, Paint how) {
  TabletBench b;
  b.createCategoryList(brevio::kLatestIndex, brevio::Direction::InPlace);
  b.paint();
  constexpr int kFrames = 40;
  auto& input = b.eng().input();
  for (auto _ : state) {
    state.PauseTiming();
    b.listPanel().setY(0);
    input.touch(engine::TouchPhase::Began, 315, 300);
    for (int i = 1; i <= 4; ++i) {
      b.eng().runtime().advance(kFrame);
      input.touch(engine::TouchPhase::Moved, 315, 300 - 15 * i);
    }
    input.touch(engine::TouchPhase::Ended, 315, 240);
    b.paint(how);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) b.frame(how);
  }
  perPixel(state, kFrames, b.pixels());
}
void BM_TabletGlide(benchmark::State& state) { glide(state, Paint::Whole); }
void BM_TabletGlideChanged(benchmark::State& state) { glide(state, Paint::Changed); }
BENCHMARK(BM_TabletGlide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabletGlideChanged)->Unit(benchmark::kMillisecond);

// A bare phone table of 56-point rows, one text a row, scrolled 4 points a frame, painted at
// 640 x 960: the cheapest list frame the phone could show, printed beside the goal's peer.
void phoneList(benchmark::State& state, Paint how) {
  const fs::path dir = scratch();
  auto eng = makeEngine("phone", false, dir);
  const engine::TextStyle title{"HelveticaNeue-Bold", 16, {0, 0, 0, 1}};
  engine::TableViewOptions o;
  o.top = 72;
  o.height = 358;
  engine::Engine* e = eng.get();
  o.onRowRender = [e, &title](const engine::RowRenderEvent& ev) {
    auto t = e->display().newText(&ev.row, "Opportunity number " + std::to_string(ev.index), title);
    t->setAnchorX(0);
    t->setX(12);
    t->setY(ev.height / 2);
  };
  auto table = engine::TableView::create(*eng, nullptr, o);
  for (int i = 0; i < kStories; ++i)
    table->insertRow({56, {1, 1, 1, 1}, {0.87, 0.87, 0.87, 1}, false});
  engine::Painter painter(eng->display());
  const auto& m = eng->display().metrics();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  constexpr int kFrames = 40;
  paintFrame(painter, surface, Paint::Whole);
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      table->setContentOffset(-4.0 * f);
      paintFrame(painter, surface, how);
    }
  }
  perPixel(state, kFrames, static_cast<double>(m.pixelWidth) * m.pixelHeight);
  cairo_surface_destroy(surface);
  table->removeSelf();
  table.reset();
  eng.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The phone's list screen as the app builds it: the white ground, the Latest list of the same
// stories (the app's rows, badges and buttons on its translucent table), the blue rule and the
// tab bar, the list scrolled 4 points a frame, painted at 640 x 960.
class PhoneAppList : public brevio::PhoneNavigator {
 public:
  PhoneAppList() : app_("phone") {
    using namespace brevio::phone;
    auto& d = app_.eng->display();
    root_ = d.newGroup();
    auto white = d.newRect(root_.get(), kScreenWidth, kScreenHeight, engine::Color{1, 1, 1, 1});
    white->setAnchor(0, 0);
    viewLayer_ = d.newGroup(root_.get());
    top_ = d.newGroup(root_.get());
    auto rule = d.newImage(top_.get(), "images/blueBar.png", kScreenWidth, 4);
    rule->setAnchor(0, 0);
    rule->setY(kTitleBarHeight - 4);
    engine::TabBarOptions tabs;
    tabs.top = kScreenHeight - kTabBarHeight;
    tabs.width = kScreenWidth;
    tabs.height = kTabBarHeight;
    tabs.buttons = {
        {"brevio", "Brevio", "images/tabIcon11.png", "images/tabIcon1.png", 30, 30},
        {"post", "Post", "images/tabIcon22.png", "images/tabIcon2.png", 30, 30},
        {"pref", "Preferences", "images/tabIcon32.png", "images/tabIcon3.png", 30, 30},
        {"about", "About", "images/tabicon4New.png", "images/tabicon4NewHit.png", 60, 30}};
    tabs.selected = "brevio";
    tabBar_ = engine::TabBar::create(*app_.eng, top_.get(), std::move(tabs));
    for (int i = 0; i < kStories; ++i) data_.results.latestList.push_back({{}, story(i)});
    list_ = brevio::CategoryListView::create(*this, brevio::kLatestIndex, brevio::Direction::InPlace,
                                             std::nullopt);
    // The list's own slide in is over before the frames are measured.
    app_.eng->runtime().advance(engine::Ms{1000});
    painter_ = std::make_unique<engine::Painter>(d);
    const auto& m = d.metrics();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  }
  ~PhoneAppList() override {
    cairo_surface_destroy(surface_);
    painter_.reset();
    list_.reset();
    tabBar_.reset();
    root_->removeSelf();
    root_.reset();
    viewLayer_.reset();
    top_.reset();
  }
  [[nodiscard]] double pixels() const {
    const auto& m = app_.eng->display().metrics();
    return static_cast<double>(m.pixelWidth) * m.pixelHeight;
  }
  void frame(int f, Paint how) {
    list_->table()->setContentOffset(-4.0 * f);
    paintFrame(*painter_, surface_, how);
  }

  const brevio::ViewContext& context() override { return app_.views; }
  brevio::SceneData& data() override { return data_; }
  engine::Group& viewLayer() override { return *viewLayer_; }
  engine::Group& topLayer() override { return *top_; }
  void bringTopToFront() override {}
  void setBrevioDepth(brevio::BrevioDepth) override {}
  brevio::BrevioDepth brevioDepth() const override { return brevio::BrevioDepth::List; }
  void setShowPage(brevio::ShowPage) override {}
  void createHomeMenu(brevio::Direction) override {}
  void createBrevio2(int, brevio::Direction, const std::optional<std::string>&) override {}
  void showStoryDetail(int, std::size_t) override {}
  void showStoryDetailOf(int, brevio::DetailRecord) override {}
  void slideMenuAway() override {}
  void slideListAway(double) override {}
  void openMonthView() override {}
  void closeMonthView() override {}
  void openMapView() override {}
  void closeMapView() override {}
  void createDayList(const std::string&, brevio::Direction) override {}
  void slideDayListAway(double) override {}
  void showCourseDetail(const brevio::Story&, const std::string&) override {}
  void reopenScene() override {}
  void reloadFeed() override {}
  void loadFavourites() override {}

 private:
  AppServices app_;
  brevio::SceneData data_;
  engine::GroupPtr root_, viewLayer_, top_;
  std::shared_ptr<engine::TabBar> tabBar_;
  std::shared_ptr<brevio::CategoryListView> list_;
  std::unique_ptr<engine::Painter> painter_;
  cairo_surface_t* surface_ = nullptr;
};

void phoneAppList(benchmark::State& state, Paint how) {
  PhoneAppList b;
  constexpr int kFrames = 40;
  b.frame(0, Paint::Whole);
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) b.frame(f, how);
  }
  perPixel(state, kFrames, b.pixels());
}
void BM_PhoneAppListFrame(benchmark::State& state) { phoneAppList(state, Paint::Whole); }
void BM_PhoneAppListFrameChanged(benchmark::State& state) { phoneAppList(state, Paint::Changed); }
BENCHMARK(BM_PhoneAppListFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneAppListFrameChanged)->Unit(benchmark::kMillisecond);

void BM_PhoneListFrame(benchmark::State& state) { phoneList(state, Paint::Whole); }
void BM_PhoneListFrameChanged(benchmark::State& state) { phoneList(state, Paint::Changed); }
BENCHMARK(BM_PhoneListFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneListFrameChanged)->Unit(benchmark::kMillisecond);

// The floor of a detail frame: the visible rectangles, images and texts of the frame drawn with
// Cairo and Pango directly at the same pixel scale, as a program written for this one screen
// would: each image loaded once and scaled once to the pixels it covers, each text laid out
// once, and every frame only composites them at their places.
class CairoFloor {
 public:
  CairoFloor(double sx, double sy) : sx_(sx), sy_(sy) {}
  CairoFloor(const CairoFloor&) = delete;
  CairoFloor& operator=(const CairoFloor&) = delete;
  ~CairoFloor() {
    for (auto* s : images_) cairo_surface_destroy(s);
    for (auto* l : layouts_) g_object_unref(l);
  }

  // An image of the resource folder at its largest variant, scaled to w x h points.
  int image(const std::string& stem, double w, double h) {
    const std::string path = std::string(BREVIO_RESOURCE_DIR) + "/images/" + stem + "@4.png";
    cairo_surface_t* src = cairo_image_surface_create_from_png(path.c_str());
    const int pw = static_cast<int>(std::lround(w * sx_)),
              ph = static_cast<int>(std::lround(h * sy_));
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, pw / double(cairo_image_surface_get_width(src)),
                ph / double(cairo_image_surface_get_height(src)));
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    images_.push_back(out);
    return static_cast<int>(images_.size() - 1);
  }
  int text(const std::string& t, const engine::TextStyle& st) {
    layouts_.push_back(engine::Fonts::instance().layout(t, st));
    return static_cast<int>(layouts_.size() - 1);
  }

  void drawImage(cairo_t* cr, int i, double x, double y) const {
    cairo_user_to_device(cr, &x, &y);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, images_[i], std::round(x), std::round(y));
    cairo_paint(cr);
    cairo_restore(cr);
  }
  void drawText(cairo_t* cr, int i, double x, double y) const {
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0, 0, 0);
    pango_cairo_show_layout(cr, layouts_[i]);
    cairo_restore(cr);
  }

 private:
  double sx_, sy_;
  std::vector<cairo_surface_t*> images_;
  std::vector<PangoLayout*> layouts_;
};

void BM_CairoTabletFloor(benchmark::State& state) {
  TabletBench b;
  const auto& m = b.eng().display().metrics();
  const double yScale = 320.0 / 360.0;
  CairoFloor floor(m.pixelsPerPointX, m.pixelsPerPointY * yScale);
  const brevio::Story s = story(3);
  const engine::TextStyle heading{
      "HelveticaNeue-Bold", 22, {0, 0, 0, 1}, engine::TextAlign::Left, 460};
  const engine::TextStyle body{"HelveticaNeue", 20, {0, 0, 0, 1}, engine::TextAlign::Left, 460};
  const engine::TextStyle menu{"HelveticaNeue-Bold", 15, {0, 0, 0, 1}};
  const engine::TextStyle half{"HelveticaNeue-Bold", 7.5, {0, 0, 0, 1}};
  const int bar = floor.image("iPadRect", 150, 360);
  const int row = floor.image("locRects3", 240, 20);
  const int arrow = floor.image("arrow", 6, 6);
  const int button = floor.image("velmoraBlank", 160, 25);
  const int back = floor.image("backBtn", 18, 14);
  const int star = floor.image("star2", 14, 14);
  std::vector<int> rowTitles;
  for (int r = 0; r < 16; ++r) rowTitles.push_back(floor.text(std::string(*story(r).title), menu));
  const int title = floor.text(std::string(*s.title), heading);
  const int text = floor.text(std::string(*s.text), body);
  const int category = floor.text("Workshops & Courses", menu);
  const int header = floor.text("LATEST OPPORTUNITIES", menu);
  const int label = floor.text("someone@example.org", half);
  // Texts are laid out at twice their size and drawn at half, as the floor always did.
  const auto drawText = [&](cairo_t* cr, int i, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.5, 0.5);
    floor.drawText(cr, i, 0, 0);
    cairo_restore(cr);
  };
  constexpr int kFrames = 16;
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      const double dx = 330.0 * (1 - (f + 1) / double(kFrames));
      cairo_t* cr = cairo_create(b.surface());
      cairo_scale(cr, m.pixelsPerPointX, m.pixelsPerPointY * yScale);
      cairo_translate(cr, 0, 20);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      // The list going out and the detail coming in.
      for (int r = 0; r < 16; ++r) {
        floor.drawImage(cr, row, 195 + dx - 330, 9 + r * 20);
        drawText(cr, rowTitles[r], 203 + dx - 330, 12 + r * 20);
        floor.drawImage(cr, arrow, 420 + dx - 330, 16 + r * 20);
      }
      cairo_set_source_rgb(cr, 0.88, 0.88, 0.89);
      cairo_rectangle(cr, 150 + dx, 1, 330, 17);
      cairo_fill(cr);
      drawText(cr, title, 200 + dx, 28);
      drawText(cr, text, 200 + dx, 60);
      cairo_set_source_rgb(cr, 0.9, 0.9, 0.91);
      cairo_new_path(cr);
      cairo_arc(cr, 207 + dx, 190, 10, M_PI, 1.5 * M_PI);
      cairo_arc(cr, 423 + dx, 190, 10, 1.5 * M_PI, 2 * M_PI);
      cairo_arc(cr, 423 + dx, 300, 10, 0, 0.5 * M_PI);
      cairo_arc(cr, 207 + dx, 300, 10, 0.5 * M_PI, M_PI);
      cairo_close_path(cr);
      cairo_fill(cr);
      for (int i = 0; i < 2; ++i) {
        floor.drawImage(cr, button, 235 + dx, 220 + i * 30);
        drawText(cr, label, 280 + dx, 228 + i * 30);
      }
      // The side bar and the header strip over them.
      floor.drawImage(cr, bar, 0, -20);
      for (int i = 0; i < 8; ++i) drawText(cr, category, 8, 14 + i * 21);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, 150, -20, 330, 21);
      cairo_fill(cr);
      floor.drawImage(cr, back, 158, -17);
      floor.drawImage(cr, star, 460, -17);
      drawText(cr, header, 250, -15);
      cairo_destroy(cr);
    }
  }
  perPixel(state, kFrames, b.pixels());
}
BENCHMARK(BM_CairoTabletFloor)->Unit(benchmark::kMillisecond);

// What touching every pixel of the tablet3 screen once costs: the screen copied whole from
// another surface of its size, as a frame made of opaque images would be at the least (the
// tablet frames show images over nearly all of it: the side bar, the rows, the header, the card).
// Not a goal: it shows how much of the per-pixel budget against the phone list the copy alone
// takes, at a size far beyond the processor's caches where the phone's frame fits in them.
void BM_TabletCopyEveryPixel(benchmark::State& state) {
  constexpr int kWidth = 2048, kHeight = 1536, kFrames = 40;
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* fill = cairo_create(picture);
  cairo_set_source_rgb(fill, 0.9, 0.92, 0.95);
  cairo_paint(fill);
  cairo_destroy(fill);
  for (auto _ : state) {
    for (int f = 0; f < kFrames; ++f) {
      cairo_t* cr = cairo_create(screen);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, picture, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
  }
  perPixel(state, kFrames, static_cast<double>(kWidth) * kHeight);
  cairo_surface_destroy(picture);
  cairo_surface_destroy(screen);
}
BENCHMARK(BM_TabletCopyEveryPixel)->Unit(benchmark::kMillisecond);

// Keeps each run's time per frame and per pixel so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      const auto frame = r.counters.find("frame_us");
      const auto pixels = r.counters.find("pixels");
      if (frame == r.counters.end() || pixels == r.counters.end()) continue;
      perFrame[r.benchmark_name()] = frame->second.value;
      perPixel[r.benchmark_name()] = frame->second.value / pixels->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perFrame, perPixel;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& px = reporter.perPixel;
  auto& fr = reporter.perFrame;
  const auto ratio = [](std::map<std::string, double>& m, const char* a, const char* b,
                        const char* what, double limit) {
    if (m.count(a) && m.count(b))
      std::printf("ratio %s: %.3f (limit %.1f)\n", what, m[a] / m[b], limit);
  };
  // Each tablet frame against each phone peer, per pixel: the goal's peer is the phone's list
  // screen as the app draws it; the bare table of one text a row is the cheapest list the phone
  // could show. "Changed" frames are painted as the window paints them, only what changed.
  struct Peer {
    const char* suffix;  // of the benchmarks' names
    const char* name;
  };
  for (const Peer peer :
       {Peer{"PhoneAppListFrame", "phone app list"}, Peer{"PhoneListFrame", "bare phone table"}}) {
    for (const char* changed : {"", "Changed"}) {
      for (const auto& [frame, what] :
           {std::pair{"TabletDetailSlide", "detail slide"}, std::pair{"TabletGlide", "glide"}}) {
        const std::string a = std::string("BM_") + frame + changed;
        const std::string b = std::string("BM_") + peer.suffix + changed;
        const std::string label = std::string(what) + " / " + peer.name + ", per pixel" +
                                  (*changed ? ", changed pixels only" : "");
        ratio(px, a.c_str(), b.c_str(), label.c_str(), 1.2);
      }
    }
  }
  if (px.count("BM_TabletCopyEveryPixel") && px.count("BM_PhoneAppListFrame") &&
      px.count("BM_PhoneListFrame")) {
    std::printf(
        "one copy of every tablet3 pixel / phone app list, per pixel: %.3f; / bare phone table: "
        "%.3f (no goal)\n",
        px["BM_TabletCopyEveryPixel"] / px["BM_PhoneAppListFrame"],
        px["BM_TabletCopyEveryPixel"] / px["BM_PhoneListFrame"]);
  }
  ratio(fr, "BM_TabletDetailSlide", "BM_CairoTabletFloor", "detail slide / Cairo floor", 2.0);
  ratio(fr, "BM_TabletGlide", "BM_CairoTabletFloor", "glide / Cairo floor", 2.0);
  benchmark::Shutdown();
  return 0;
}
