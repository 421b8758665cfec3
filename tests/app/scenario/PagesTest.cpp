// The phone's Preferences, About and Post pages against the demo host: the region choice with
// its save and reload prompt, the tap gate, the sound row, Mark All, the About buttons and the
// Post overlay over whatever page is shown.

#include "PhoneScenario.h"
#include "engine/sql/Database.h"
#include "services/storage/LocalStores.h"
#include "services/storage/RegionFlags.h"
#include "services/storage/RegisterTable.h"

namespace scenario {
namespace {

using testsupport::passed;

// Two Greater London stories, one of the North East and one Nationwide, all of Funding.
constexpr const char* kRegionStories = R"([
  {"id": "1", "category": "a", "title": "London call", "text": "t", "published_date": "today",
   "expiry_date": "+10d", "regions": "3"},
  {"id": "2", "category": "a", "title": "London grant", "text": "t", "published_date": "-1d",
   "expiry_date": "+10d", "regions": "3"},
  {"id": "3", "category": "a", "title": "North call", "text": "t", "published_date": "today",
   "expiry_date": "+10d", "regions": "4"},
  {"id": "4", "category": "a", "title": "National call", "text": "t", "published_date": "today",
   "expiry_date": "+10d", "regions": "10"}
])";
constexpr const char* kFunding = "Funding, Commissions, Platforms & Calls For Artists";

std::string flagText(const brevio::RegionFlags& f) {
  std::string s;
  for (const auto& flag : f.flags) s += flag.empty() ? "_" : flag;
  return s;
}

class Pages : public PhoneScenario {
 protected:
  std::string storedFlags() {
    auto f = brevio::readRegionFlags(engine_->files());
    return f ? flagText(*f) : "no row";
  }
  bool ticked(const std::string& region) {
    for (const engine::Found& f : t().finder().texts(region)) {
      const engine::Group* row = f.object->parent();
      for (const auto& c : row->children()) {
        if (c->name == "regionTick") return c->isVisible();
      }
    }
    return false;
  }
  int taps() const { return logLines("\"request\":\"sound\""); }
  void openPreferences() {
    ASSERT_TRUE(tapAndSettle("Preferences"));
    ASSERT_TRUE(t().shows("PREFERENCES"));
  }
};

TEST_F(Pages, ChoosingGreaterLondonAndLeavingAsksAndOkReloadsItsStories) {
  launch(kRegionStories);
  openPreferences();
  EXPECT_TRUE(t().expectNoAlert());
  ASSERT_TRUE(tapAndSettle("Greater London"));
  EXPECT_TRUE(ticked("Greater London"));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  ASSERT_TRUE(passed(t().expectAlert("Reload News?")));
  EXPECT_EQ(t().alert()->message,
            "As you changed your news location preferences, would you like to reload the news "
            "stories now?");
  EXPECT_EQ(t().alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(storedFlags(), "0010000000") << "saved before the answer";
  EXPECT_TRUE(t().shows("BREVIO")) << "the menu came in under the prompt";
  const auto* before = scene();
  ASSERT_TRUE(passed(t().answer("OK")));
  EXPECT_TRUE(engine_->native().activityIndicator());
  EXPECT_NE(app().feed().feedUrl().find("/brevio/api/regions/3/limit/500"), std::string::npos)
      << app().feed().feedUrl();
  pump(1500);
  EXPECT_NE(scene(), before) << "the scene was built anew";
  EXPECT_FALSE(engine_->native().activityIndicator());
  EXPECT_EQ(scene()->currentPage(), brevio::PhonePage::Brevio);
  EXPECT_EQ(menuCount(kFunding), 2) << "the two Greater London stories";
}

TEST_F(Pages, CancelKeepsTheSavedRegionsForTheNextDownload) {
  launch(kRegionStories);
  openPreferences();
  ASSERT_TRUE(tapAndSettle("North East England"));
  ASSERT_TRUE(tapAndSettle("About"));
  ASSERT_TRUE(passed(t().answer("Cancel")));
  pump(300);
  EXPECT_EQ(storedFlags(), "0001000000");
  EXPECT_TRUE(t().shows("ABOUT"));
  EXPECT_FALSE(engine_->native().activityIndicator());
}

TEST_F(Pages, LeavingWithoutATapSavesTheFlagsSoundAndNeverAsks) {
  launch();
  brevio::RegionFlags odd;
  odd.flags = {"1", "", "yes", "0", "0", "2", "0", "0", "0", "1"};
  ASSERT_TRUE(brevio::writeRegionFlags(engine_->files(), odd));
  openPreferences();
  EXPECT_TRUE(ticked("East Midlands"));
  EXPECT_FALSE(ticked("East of England"));
  EXPECT_FALSE(ticked("Greater London"));
  ASSERT_TRUE(tapAndSettle("About"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  EXPECT_EQ(storedFlags(), "1000000001") << "written again, as the page read them";
}

// Runs `sql` on favs.db3 as another client would.
void onFavs(engine::Engine& engine, const std::string& sql) {
  auto db = engine::Database::open(engine.files().cachePath(brevio::kFavsDatabase),
                                   engine::Database::Mode::ReadWrite);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->exec(sql).ok()) << sql;
}

TEST_F(Pages, AMissingRegionsRowIsWrittenAgainOnLeaving) {
  launch();
  onFavs(*engine_, "DELETE FROM regions");
  openPreferences();
  ASSERT_TRUE(tapAndSettle("Greater London"));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_TRUE(passed(t().expectAlert("Reload News?")));
  EXPECT_EQ(storedFlags(), "0010000000");
}

// Another client's lock on favs.db3 while the page is built: the page cannot read the row, so
// leaving it writes only what the user changed over the row as it is then, never the defaults the
// page showed in its stead; a lock that is still held when the page is left is told.
TEST_F(Pages, ALockedRegionsRowIsNeverOverwrittenWithWhatWasNotRead) {
  launch();
  onFavs(*engine_, "UPDATE regions SET r1 = '0', r3 = '1', r7 = '1', r10 = '0'");
  const auto favs = engine_->files().cachePath(brevio::kFavsDatabase);
  auto lockFavs = [&] {
    auto db = engine::Database::open(favs, engine::Database::Mode::ReadWrite);
    EXPECT_TRUE(db && db->exec("BEGIN EXCLUSIVE").ok());
    return db;
  };
  {
    auto lock = lockFavs();
    openPreferences();
  }
  ASSERT_TRUE(tapAndSettle("About"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  EXPECT_EQ(storedFlags(), "0010001000") << "the chosen r3 and r7 stay";

  {
    auto lock = lockFavs();
    openPreferences();
  }
  ASSERT_TRUE(tapAndSettle("East Midlands"));  // the page showed Nationwide: it goes, r1 comes
  ASSERT_TRUE(tapAndSettle("About"));
  ASSERT_TRUE(passed(t().answer("Cancel")));
  EXPECT_EQ(storedFlags(), "1010001000");

  openPreferences();
  ASSERT_TRUE(tapAndSettle("Greater London"));  // unticks r3
  {
    auto lock = lockFavs();
    ASSERT_TRUE(tapAndSettle("About"));
    ASSERT_TRUE(passed(t().expectAlert("Alert")));
    EXPECT_EQ(t().alert()->message,
              "Your news location preferences could not be saved. Please try again.");
  }
  EXPECT_EQ(storedFlags(), "1010001000") << "nothing written while the lock was held";
}

TEST_F(Pages, AStoreThatCannotBeWrittenIsToldOnceAndThePageStaysUsable) {
  launch();
  onFavs(*engine_, "DROP TABLE regions");
  openPreferences();
  ASSERT_TRUE(tapAndSettle("Greater London"));
  ASSERT_TRUE(tapAndSettle("Post"));
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message,
            "Your news location preferences could not be saved. Please try again.");
  ASSERT_TRUE(passed(t().answer("OK")));
  ASSERT_TRUE(tapAndSettle("Click to Close"));
  ASSERT_TRUE(tapAndSettle("About"));
  EXPECT_TRUE(passed(t().expectNoAlert())) << "told once; no reload of regions never saved";
  openPreferences();
  ASSERT_TRUE(tapAndSettle("East Midlands"));
  EXPECT_TRUE(ticked("East Midlands"));
}

TEST_F(Pages, TickingAndUntickingIsStillAChange) {
  launch();
  openPreferences();
  EXPECT_TRUE(ticked("Nationwide") || storedFlags() == "0000000001");
  ASSERT_TRUE(tapAndSettle("East Midlands"));
  EXPECT_FALSE(ticked("Nationwide")) << "a region unticks Nationwide";
  ASSERT_TRUE(tapAndSettle("East Midlands"));
  EXPECT_FALSE(ticked("East Midlands"));
  // Pressing the tab of the page that is shown only plays the tap sound.
  const int before = taps();
  auto* page = scene()->preferencesPage();
  ASSERT_TRUE(tapAndSettle("Preferences"));
  EXPECT_EQ(taps(), before + 1);
  EXPECT_EQ(scene()->preferencesPage(), page);
  EXPECT_TRUE(passed(t().expectNoAlert()));

  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_TRUE(passed(t().expectAlert("Reload News?")));
  EXPECT_EQ(storedFlags(), "0000000000") << "all ten unticked is what is saved";
}

TEST_F(Pages, PostAfterAChangeSavesQuietlyAndALaterLeaveStillAsks) {
  launch();
  openPreferences();
  ASSERT_TRUE(tapAndSettle("Greater London"));
  auto* page = scene()->preferencesPage();
  ASSERT_TRUE(tapAndSettle("Post"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  EXPECT_EQ(storedFlags(), "0010000000");
  ASSERT_NE(scene()->postOverlay(), nullptr);
  ASSERT_TRUE(tapAndSettle("Click to Close"));
  EXPECT_EQ(scene()->postOverlay(), nullptr);
  EXPECT_EQ(scene()->preferencesPage(), page) << "the page stayed under the overlay";
  EXPECT_TRUE(t().shows("Greater London"));
  EXPECT_TRUE(ticked("Greater London"));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_TRUE(passed(t().expectAlert("Reload News?")));
}

TEST_F(Pages, TheTitleBarNeverTogglesARegionScrolledBeneathIt) {
  launch();
  openPreferences();
  // East Midlands' row up under the title bar.
  ASSERT_TRUE(t().wheel(160, 300, -250));
  pump(100);
  const std::string before = storedFlags();
  for (double y : {10.0, 40.0, 69.0}) {
    t().tapAt(160, y);
    pump(50);
  }
  // A touch that begins on the strip and ends on a row: the strip keeps it, the row does
  // not toggle, and the gate opens again 10 ms after the touch ended.
  t().press(160, 40);
  t().move(160, 200);
  t().release(160, 200);
  pump(5);
  ASSERT_FALSE(scene()->preferencesPage()->gateOpen());
  pump(10);
  EXPECT_TRUE(scene()->preferencesPage()->gateOpen());
  EXPECT_FALSE(scene()->preferencesPage()->content().changed());
  ASSERT_TRUE(tapAndSettle("About"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  EXPECT_EQ(storedFlags(), before);
}

TEST_F(Pages, RegionTapsWaitForTheGateAfterAStripTouch) {
  launch();
  openPreferences();
  t().tapAt(160, 40);
  ASSERT_TRUE(passed(t().tap("Greater London")));
  EXPECT_FALSE(ticked("Greater London")) << "the gate is still shut";
  pump(20);
  ASSERT_TRUE(passed(t().tap("Greater London")));
  EXPECT_TRUE(ticked("Greater London"));
}

TEST_F(Pages, SoundRowAtMasterVolumeZero) {
  launch();
  engine_->audio().setVolume(0);
  const double channel = engine_->audio().volume(1);
  openPreferences();
  EXPECT_TRUE(t().shows("Turn Sound On"));
  const int before = taps();
  ASSERT_TRUE(tapAndSettle("Turn Sound On"));
  EXPECT_DOUBLE_EQ(engine_->audio().volume(), 0.18);
  EXPECT_DOUBLE_EQ(engine_->audio().volume(1), channel) << "the tap sound's channel stays";
  EXPECT_TRUE(t().shows("Turn Sound Off"));
  ASSERT_TRUE(tapAndSettle("Turn Sound Off"));
  EXPECT_DOUBLE_EQ(engine_->audio().volume(), 0);
  EXPECT_TRUE(t().shows("Turn Sound On"));
  EXPECT_EQ(taps(), before) << "the sound row plays no tap";
}

TEST_F(Pages, MarkAllZeroesEveryCountAndReadsEveryRow) {
  launch();
  EXPECT_GT(menuCount(kFunding), 0);
  openPreferences();
  ASSERT_TRUE(tapAndSettle("Mark All"));
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "All your news items has been marked as read.");
  EXPECT_EQ(t().alert()->buttons, std::vector<std::string>{"OK"});
  ASSERT_TRUE(passed(t().answer("OK")));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_TRUE(passed(t().expectNoAlert()));
  for (const char* title : {kFunding, "Workshops & Courses", "Websites & Services",
                            "Jobs & Unpaid Opportunities", "Rudovi Veza"}) {
    EXPECT_EQ(menuCount(title), 0) << title;
  }
  t().drag(160, 400, 160, 200, Ms{300});
  pump(1500);
  EXPECT_EQ(menuCount("Latest Opportunities"), 0);

  // Every row of the register, also those outside the chosen regions.
  auto store = engine::Database::open(engine_->files().cachePath(brevio::kStoreDatabase),
                                      engine::Database::Mode::ReadOnly);
  ASSERT_TRUE(store);
  auto rows = brevio::readRegister(*store);
  ASSERT_TRUE(rows && !rows->empty());
  bool outsideNationwide = false;
  for (const auto& row : *rows) {
    EXPECT_EQ(row.read, "yes") << row.storedID;
    outsideNationwide |= row.regions.find("10,") == std::string::npos;
  }
  EXPECT_TRUE(outsideNationwide) << "the demo register holds rows of unchosen regions";
}

// A register another client holds locked cannot be marked: the alert says so and every count
// stays as it was.
TEST_F(Pages, MarkAllOnALockedRegisterTellsTheTruthAndKeepsTheCounts) {
  launch();
  const int funding = menuCount(kFunding);
  EXPECT_GT(funding, 0);
  openPreferences();
  {
    auto lock = engine::Database::open(engine_->files().cachePath(brevio::kStoreDatabase),
                                       engine::Database::Mode::ReadWrite);
    ASSERT_TRUE(lock && lock->exec("BEGIN EXCLUSIVE").ok());
    ASSERT_TRUE(tapAndSettle("Mark All"));
  }
  ASSERT_TRUE(passed(t().expectAlert("Alert")));
  EXPECT_EQ(t().alert()->message, "Your news items could not be marked as read. Please try again.");
  ASSERT_TRUE(passed(t().answer("OK")));
  ASSERT_TRUE(tapAndSettle("Brevio"));
  EXPECT_EQ(menuCount(kFunding), funding);
}

TEST_F(Pages, PreferencesAboutPreferencesQuicklyLeavesAWholePage) {
  launch();
  ASSERT_TRUE(passed(t().tap("Preferences")));
  pump(80);
  ASSERT_TRUE(passed(t().tap("About")));
  pump(80);
  ASSERT_TRUE(passed(t().tap("Preferences")));
  pump(600);
  EXPECT_TRUE(t().shows("PREFERENCES"));
  EXPECT_TRUE(t().shows("Greater London"));
  EXPECT_TRUE(t().shows("Mark All"));
  EXPECT_FALSE(t().shows("ABOUT"));
}

TEST_F(Pages, AboutNewsButtonOncePerBuildFeedbackEveryTime) {
  launch();
  ASSERT_TRUE(tapAndSettle("About"));
  EXPECT_TRUE(t().shows("ABOUT"));
  const std::string news = "Latest from " + app().config().settings.makerWebAddress;
  ASSERT_TRUE(t().shows(news));
  const int before = taps();
  ASSERT_TRUE(passed(t().tap(news)));
  ASSERT_TRUE(passed(t().tap(news)));
  pump(300);
  EXPECT_EQ(taps(), before + 1) << "the second release does nothing";
  EXPECT_TRUE(t().shows("NEWS")) << "the news list has come in";
  ASSERT_TRUE(tapAndSettle("About"));
  ASSERT_TRUE(t().shows(news)) << "the About page is back at its first level";
  // The feedback button stands below the fold with the demo paragraphs.
  ASSERT_TRUE(t().wheel(160, 300, -200));
  pump(100);
  const std::string survey =
      "\"request\":\"openURL\",\"url\":\"" + app().config().settings.surveyPage + "\"";
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(passed(t().tap("Have some feedback?")));
    EXPECT_EQ(logLines(survey), i);
  }
  EXPECT_EQ(taps(), before + 5);
  // A new build of the page takes the news button again.
  ASSERT_TRUE(tapAndSettle("Brevio"));
  ASSERT_TRUE(tapAndSettle("About"));
  ASSERT_TRUE(passed(t().tap(news)));
  EXPECT_EQ(taps(), before + 8);
}

// The news button's label is "Latest from " and the maker's web address, a setting of any
// length: a long one is cut with "..." so that the label keeps clear of the row's arrow and of
// the screen's edge, and a short one is shown whole.
TEST_F(Pages, TheNewsButtonLabelStaysLeftOfItsArrowWhateverTheWebAddress) {
  const struct {
    const char* address;
    bool whole;
  } cases[] = {
      {"velmora.example", true},
      {"www.velmora-arts-development-agency.example.org.uk", false},
      {"a-single-label-without-any-dots-that-runs-on-and-on-and-on", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    changeSettings_ = [&c](brevio::Settings& s) { s.makerWebAddress = c.address; };
    launch();
    ASSERT_TRUE(tapAndSettle("About"));
    const std::string whole = std::string("Latest from ") + c.address;
    const auto labels = t().finder().textsContaining("Latest from ");
    ASSERT_EQ(labels.size(), 1u);
    const auto& label = static_cast<const engine::Text&>(*labels[0].object);
    EXPECT_EQ(label.text() == whole, c.whole) << label.text();
    if (!c.whole) {
      EXPECT_TRUE(label.text().ends_with("...")) << label.text();
    }
    // The arrow of "images/velmoraCats.png" begins about 290 points in.
    EXPECT_LE(labels[0].bounds.xMax, 284.0) << label.text();
    ASSERT_TRUE(passed(t().tap(label.text())));
    pump(300);
    EXPECT_TRUE(t().shows("NEWS")) << "the cut label still opens the news";
    TearDown();
  }
}

TEST_F(Pages, PostOverlayIgnoresTheCloseBarForItsFirst250Ms) {
  launch();
  ASSERT_TRUE(passed(t().tap("Post")));
  pump(100);
  ASSERT_NE(scene()->postOverlay(), nullptr);
  EXPECT_FALSE(scene()->postOverlay()->listening());
  t().tapAt(160, 455);
  pump(400);
  ASSERT_NE(scene()->postOverlay(), nullptr) << "a touch during the slide in";
  ASSERT_EQ(engine_->native().views().size(), 1u);
  const engine::NativeView& web = engine_->native().views().front();
  EXPECT_EQ(web.url, app().config().settings.postFormPage);
  EXPECT_DOUBLE_EQ(web.bounds.yMin, 20);
  EXPECT_DOUBLE_EQ(web.bounds.height(), 410);
  EXPECT_DOUBLE_EQ(web.bounds.width(), 320);
  // The tab bar cannot be reached while the overlay is shown.
  t().tapAt(280, 455);
  pump(300);
  EXPECT_EQ(scene()->currentPage(), brevio::PhonePage::Brevio);
  ASSERT_EQ(scene()->postOverlay(), nullptr) << "that touch was on the close bar";
  EXPECT_TRUE(engine_->native().views().empty());
  EXPECT_TRUE(t().shows("BREVIO"));
}

TEST_F(Pages, PostOverADetailLeavesItInPlace) {
  launch();
  ASSERT_TRUE(tapAndSettle("Workshops & Courses"));
  ASSERT_TRUE(tapAndSettle("Ceramics: Throwing on the Wheel (weekend)"));
  ASSERT_TRUE(t().shows("CERAMICS: TH..."));
  ASSERT_TRUE(tapAndSettle("Post"));
  ASSERT_TRUE(tapAndSettle("Click to Close"));
  EXPECT_TRUE(t().shows("CERAMICS: TH..."));
  EXPECT_EQ(scene()->brevioDepth(), brevio::BrevioDepth::Detail);
  ASSERT_TRUE(passed(t().tapImage("images/backBtn.png")));
  pump(300);
  EXPECT_TRUE(t().shows("WORKSHOPS &..."));
}

TEST_F(Pages, AReloadUnderAnOpenOverlayTakesItsWebViewAway) {
  launch();
  openPreferences();
  ASSERT_TRUE(tapAndSettle("Greater London"));
  ASSERT_TRUE(tapAndSettle("About"));
  ASSERT_TRUE(passed(t().expectAlert("Reload News?")));
  // The prompt is modal for a finger, not for the scene: the overlay opens behind it.
  scene()->onTabPress("post");
  pump(300);
  ASSERT_EQ(engine_->native().views().size(), 1u);
  ASSERT_TRUE(passed(t().answer("OK")));
  pump(1500);
  EXPECT_TRUE(engine_->native().views().empty());
  EXPECT_EQ(scene()->postOverlay(), nullptr);
  EXPECT_TRUE(t().shows("ABOUT")) << "the scene came back on the page the user was on";
}

}  // namespace
}  // namespace scenario
