#pragma once
// The whole app on a tablet profile ("tablet", letterboxed iPad, or "tablet3", the stretched
// iPad3), headless on the manual clock, against the demo host on a loopback port with a fixed
// today.

#include "PhoneScenario.h"
#include "scenes/TitlePageIPad.h"

namespace scenario {

class TabletScenario : public ::testing::TestWithParam<const char*> {
 protected:
  void launch(const std::optional<std::string>& stories = std::nullopt) {
    std::string pattern = (fs::temp_directory_path() / "brevio-tablet-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    fs::path data = fs::path(BREVIO_SOURCE_ROOT) / "data" / "demo";
    if (stories) {
      data = dir_ / "data";
      fs::create_directories(data);
      ASSERT_TRUE(engine::Files::writeAtomic(data / "stories.json", *stories));
      ASSERT_TRUE(engine::Files::writeAtomic(data / "news.json", "[]"));
      ASSERT_TRUE(engine::Files::writeAtomic(data / "postcodes.json", "[]"));
    }
    host_ = std::make_unique<DemoHostThread>(data);
    const engine::DeviceProfile profile = *engine::deviceProfile(GetParam());
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics = engine::computeMetrics(profile.pixelWidth, profile.pixelHeight,
                                           profile.landscape, profile.model == "iPad");
    parts.cachesDir = dir_ / "caches";
    parts.resourceDir = BREVIO_RESOURCE_DIR;
    engine_ = std::make_unique<engine::Engine>(parts);
    ASSERT_FALSE(engine_->files().prepareCaches().has_value());
    brevio::AppConfig config;
    config.today = kToday;
    auto settings = brevio::loadSettings(brevio::defaultSettingsFile(), host_->address());
    ASSERT_TRUE(settings.ok()) << settings.error;
    config.settings = *settings.settings;
    config.host = config.settings.host;
    config.defaultEmail = config.settings.defaultEmailAddress;
    app_ = std::make_unique<brevio::App>(*engine_, config);
    tester_ = std::make_unique<engine::Tester>(*engine_);
    app_->start();
    pump(1500);
    ASSERT_EQ(app_->mavrel().currentScene(), "titlepageiPad");
    ASSERT_NE(scene(), nullptr);
  }

  void TearDown() override {
    tester_.reset();
    app_.reset();
    engine_.reset();
    host_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  void pump(int ms) { tester_->pump(Ms{ms}); }
  ::testing::AssertionResult tapAndSettle(const std::string& text, int n = 1) {
    auto r = testsupport::passed(tester_->tap(text, n));
    pump(300);
    return r;
  }
  engine::Tester& t() { return *tester_; }
  brevio::App& app() { return *app_; }

  brevio::TabletMainScene* scene() {
    auto* module = dynamic_cast<brevio::TitlePageIPad*>(app_->mavrel().module("titlepageiPad"));
    return module ? module->current() : nullptr;
  }
  // The number side-menu entry `index` shows, -1 without a label.
  int countLabel(int index) {
    const auto& label = scene()->menu()->countLabel(index);
    if (!label) return -1;
    const std::string& text = label->text();
    return std::stoi(text.substr(1, text.size() - 2));
  }
  std::string headerTitle() { return scene()->headerTitle()->text(); }

  fs::path dir_;
  std::unique_ptr<DemoHostThread> host_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<brevio::App> app_;
  std::unique_ptr<engine::Tester> tester_;
};

}  // namespace scenario
