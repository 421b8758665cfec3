// Start-up on each device profile: globals, the data version rule's console lines, the stores
// and the splash scene's launch image, on real files in a fresh caches folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "engine/sql/Database.h"
#include "support/ScratchFolder.h"
#include "support/TestEngine.h"

namespace brevio {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    // Warnings about resources are not start-up's lines.
    old_ = engine::setConsoleSink([this](std::string_view l) {
      if (!l.starts_with("WARNING")) console_.emplace_back(l);
    });
  }
  ~StartupTest() override {
    app_.reset();
    engine_.reset();
    engine::setConsoleSink(std::move(old_));
  }

  void launch(engine::DeviceProfile device) {
    app_.reset();
    engine_.reset();
    console_.clear();
    // The caches folder stays from one launch to the next.
    engine_ = testsupport::makeEngine(device, dir_, BREVIO_RESOURCE_DIR);
    // Port 1 on loopback: nothing listens, so the first download finds no host.
    AppConfig config;
    config.today = Today{2026, 12, 23};
    config.defaultEmail = "hello@example.org";
    config.host = "http://127.0.0.1:1";
    app_ = std::make_unique<App>(*engine_, config);
    app_->start();
    engine_->runtime().advance(engine::Ms{60});
  }
  void launch(const char* profile) { launch(*engine::deviceProfile(profile)); }

  // Every image on the stage, in paint order.
  std::vector<const engine::Image*> images() const {
    std::vector<const engine::Image*> out;
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
      if (o.kind() == engine::ObjectKind::Image)
        out.push_back(static_cast<const engine::Image*>(&o));
      if (o.kind() == engine::ObjectKind::Group) {
        for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
      }
    };
    walk(*engine_->display().stage());
    return out;
  }

  long long count(const char* db, const char* table) {
    auto d = engine::Database::open(dir_ / db);
    if (!d) return -1;
    auto st = d->prepare(std::string("SELECT count(*) FROM ") + table);
    if (!st) return -1;
    auto row = st->step();
    if (!row || !*row) return -1;
    return st->int64(0).value_or(-1);
  }

  void writeVersion(const std::string& text) { std::ofstream(dir_ / "version.txt") << text; }
  std::string readVersion() { return engine::Files::read(dir_ / "version.txt").value_or("<none>"); }

  testsupport::ScratchFolder scratch_{"startup"};
  const fs::path& dir_ = scratch_.path();
  std::vector<std::string> console_;
  std::function<void(std::string_view)> old_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<App> app_;
};

TEST_F(StartupTest, FirstAndSecondLaunch) {
  launch("phone");
  ASSERT_GE(console_.size(), 1u);
  EXPECT_EQ(console_[0], "stored ID's database deleted.");
  EXPECT_EQ(readVersion(), "2");
  EXPECT_EQ(count("favs.db3", "favs"), 0);
  EXPECT_EQ(count("favs.db3", "email"), 1);
  EXPECT_EQ(count("favs.db3", "regions"), 1);
  EXPECT_EQ(count("store.db3", "ids"), 0);
  // The splash scene started the download; with no host and no cache that ends in alert A.
  ASSERT_NE(engine_->native().topAlert(), nullptr);
  EXPECT_EQ(engine_->native().topAlert()->title, "Alert");
  EXPECT_EQ(engine_->native().topAlert()->buttons, std::vector<std::string>{"Retry"});
  EXPECT_EQ(app_->mavrel().currentScene().text(), "splash");

  launch("phone");
  EXPECT_EQ(console_.at(0), "file found, currentVersion is 2");
  EXPECT_EQ(count("favs.db3", "email"), 1) << "no second default row";
  EXPECT_EQ(count("favs.db3", "regions"), 1);
}

TEST_F(StartupTest, ADamagedStoreIsToldOnceOnTheConsole) {
  const auto told = [this](const std::string& start) {
    return std::count_if(console_.begin(), console_.end(),
                         [&](const std::string& l) { return l.starts_with(start); });
  };
  launch("phone");
  EXPECT_EQ(told("favs.db3 cannot be read"), 0) << "sound stores say nothing";
  EXPECT_EQ(told("store.db3 cannot be read"), 0);
  std::ofstream(dir_ / "store.db3", std::ios::binary | std::ios::trunc) << std::string(4096, 'z');
  std::ofstream(dir_ / "favs.db3", std::ios::binary | std::ios::trunc) << std::string(4096, 'z');
  launch("phone");
  EXPECT_EQ(told("favs.db3 cannot be read (prepare: file is not a database): "), 1);
  EXPECT_EQ(told("store.db3 cannot be read (prepare: file is not a database): "), 1);
}

TEST_F(StartupTest, DataVersionRule) {
  struct Case {
    const char* content;
    bool registerKept;
    const char* firstLine;
  };
  const Case cases[] = {
      {"1", false, "file found, currentVersion is 1"},
      {"2", true, "file found, currentVersion is 2"},
      {"3", true, "file found, currentVersion is 3"},
      {"not a number", false, "stored ID's database deleted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    launch("phone");  // makes both databases
    {
      auto d = engine::Database::open(dir_ / "store.db3");
      ASSERT_TRUE(d);
      ASSERT_TRUE(
          d->exec("INSERT INTO ids (storedID, expiryText, category, read, regions) "
                  "VALUES ('7', 'None', 'a', 'no', '10,')"));
      auto f = engine::Database::open(dir_ / "favs.db3");
      ASSERT_TRUE(f->exec("UPDATE regions SET r3 = '1'"));
    }
    writeVersion(c.content);
    launch("phone");
    EXPECT_EQ(console_.at(0), c.firstLine);
    EXPECT_EQ(count("store.db3", "ids"), c.registerKept ? 1 : 0);
    auto f = engine::Database::open(dir_ / "favs.db3");
    auto st = f->prepare("SELECT r3 FROM regions");
    ASSERT_TRUE(st);
    auto row = st->step();
    ASSERT_TRUE(row && *row);
    EXPECT_EQ(st->text(0), "1") << "region choices survive every reset";
    EXPECT_EQ(readVersion(), c.registerKept ? std::string(c.content) : std::string("2"));
  }
}

TEST_F(StartupTest, DeviceProfilesDecideStatusBarFontsScalesAndLaunchImage) {
  struct Case {
    const char* profile;
    engine::StatusBar bar;
    bool buttonScale;
    double buttonY;
    const char* bold;
    const char* launchImage;
    double imageW;
  };
  const Case cases[] = {
      {"phone", engine::StatusBar::Default, true, 1.0, "HelveticaNeue-Bold", "Default@2x.png", 320},
      {"tablet", engine::StatusBar::Hidden, false, 0, "HelveticaNeue-Bold",
       "Default-Landscape@2x.png", 480},
      // iPad3 is a tablet for the status bar, but its content is stretched and it shows the
      // phone's launch image.
      {"tablet3", engine::StatusBar::Hidden, false, 0, "HelveticaNeue-Bold", "Default@2x.png", 320},
      {"android", engine::StatusBar::Default, true,
       1 - (1 / 2.4 - 1 / (1280.0 / 480)) / (1 / (1280.0 / 480)), "Arial-Bold", "Default@2x.png",
       320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    launch(c.profile);
    EXPECT_EQ(engine_->native().statusBar(), c.bar);
    EXPECT_EQ(app_->globals().buttonScale.has_value(), c.buttonScale);
    if (c.buttonScale) {
      EXPECT_DOUBLE_EQ(app_->globals().buttonScale->x, 1);
      EXPECT_NEAR(app_->globals().buttonScale->y, c.buttonY, 1e-12);
    }
    EXPECT_EQ(app_->globals().bold, c.bold);
    const auto imgs = images();
    ASSERT_EQ(imgs.size(), 1u);
    EXPECT_EQ(imgs[0]->file(), c.launchImage);
    EXPECT_DOUBLE_EQ(imgs[0]->width(), c.imageW);
    const auto& m = engine_->display().metrics();
    EXPECT_DOUBLE_EQ(imgs[0]->contentBounds().xMin + imgs[0]->width() / 2,
                     std::floor(m.contentWidth / 2));
  }
}

TEST_F(StartupTest, ButtonScaleFactors) {
  EXPECT_DOUBLE_EQ(buttonScaleFor(0.5, 0.5).x, 1);
  EXPECT_DOUBLE_EQ(buttonScaleFor(0.5, 0.5).y, 1);
  EXPECT_NEAR(buttonScaleFor(0.5, 0.42).y, 0.8095, 1e-4);
  EXPECT_DOUBLE_EQ(buttonScaleFor(0.5, 0.42).x, 1);
  EXPECT_NEAR(buttonScaleFor(0.42, 0.5).x, 0.8095, 1e-4);
  EXPECT_DOUBLE_EQ(buttonScaleFor(0.42, 0.5).y, 1);
}

TEST_F(StartupTest, AnUnwritableCachesFolderIsReportedNotCrashedOn) {
  engine::Files files(dir_ / "file-not-folder" / "caches", dir_);
  std::ofstream(dir_ / "file-not-folder") << "x";
  const auto err = files.prepareCaches();
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("caches folder"), std::string::npos);
}

}  // namespace
}  // namespace brevio
