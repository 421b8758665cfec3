#pragma once
// The whole app on a phone, headless on the manual clock, against the demo host on a loopback
// port with a fixed today. The host serves the bundled demo data, or a small story list that a
// test writes for itself.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/App.h"
#include "demo_host/DemoHost.h"
#include "engine/automation/Tester.h"
#include "engine/core/Engine.h"
#include "engine/files/Files.h"
#include "records/common/Settings.h"
#include "scenes/main/TitlePage.h"
#include "support/ScratchFolder.h"
#include "support/TestEngine.h"

namespace scenario {

namespace fs = std::filesystem;
namespace dh = brevio::demo_host;
using engine::Ms;

inline constexpr brevio::Today kToday{2026, 12, 23};

// The demo host in this process, serving `dataDir` as if today were kToday.
class DemoHostThread {
 public:
  explicit DemoHostThread(const fs::path& dataDir) {
    auto loaded = dh::loadDemoData(dataDir);
    EXPECT_TRUE(loaded.data.has_value()) << loaded.error;
    auto data =
        std::make_shared<const dh::DemoData>(std::move(loaded.data).value_or(dh::DemoData{}));
    const dh::Date today = dh::parseIsoDate("2026-12-23").value();
    dh::installRoutes(server_, data, [today] { return today; });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  DemoHostThread(const DemoHostThread&) = delete;
  DemoHostThread& operator=(const DemoHostThread&) = delete;
  ~DemoHostThread() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Builds the engine of profile `device` with its caches in `dir`/caches, the app on the bundled
// settings with the maker's host at `hostAddress` (then changed by `adjust`, when given), and a
// tester. The app is not started yet.
inline void buildApp(const char* device, const fs::path& dir, const std::string& hostAddress,
                     std::unique_ptr<engine::Engine>& engine, std::unique_ptr<brevio::App>& app,
                     std::unique_ptr<engine::Tester>& tester,
                     const std::function<void(brevio::Settings&)>& adjust = {},
                     std::optional<std::pair<int, int>> screen = std::nullopt) {
  engine::DeviceProfile profile = *engine::deviceProfile(device);
  if (screen) {
    profile.pixelWidth = screen->first;
    profile.pixelHeight = screen->second;
  }
  engine = testsupport::makeEngine(profile, dir / "caches", BREVIO_RESOURCE_DIR);
  ASSERT_FALSE(engine->files().prepareCaches().has_value());
  brevio::AppConfig config;
  config.today = kToday;
  auto settings = brevio::loadSettings(brevio::defaultSettingsFile(), hostAddress);
  ASSERT_TRUE(settings.ok()) << settings.error;
  config.settings = *settings.settings;
  if (adjust) adjust(config.settings);
  config.host = config.settings.host;
  config.defaultEmail = config.settings.defaultEmailAddress;
  app = std::make_unique<brevio::App>(*engine, config);
  tester = std::make_unique<engine::Tester>(*engine);
}

// The app on one device profile against a DemoHostThread, in a scratch folder. `Base` is the
// test class (plain, or with a parameter).
template <class Base>
class AppScenario : public Base {
 protected:
  // Serves the bundled demo data, or `stories` (a JSON list in the demo host's form) with
  // `postcodes` (the demo host's postcode list) for its address lookups.
  void serve(const char* scratchName, const std::optional<std::string>& stories,
             const std::string& postcodes) {
    scratch_.emplace(scratchName);
    dir_ = scratch_->path();
    fs::path data = fs::path(BREVIO_SOURCE_ROOT) / "data" / "demo";
    if (stories) {
      data = dir_ / "data";
      fs::create_directories(data);
      ASSERT_TRUE(engine::Files::writeAtomic(data / "stories.json", *stories));
      ASSERT_TRUE(engine::Files::writeAtomic(data / "news.json", "[]"));
      ASSERT_TRUE(engine::Files::writeAtomic(data / "postcodes.json", postcodes));
    }
    host_ = std::make_unique<DemoHostThread>(data);
  }

  // Builds and starts the app on `device` and lets it settle on the scene named `scene`.
  void startAppOn(const char* device, const std::string& scene) {
    buildApp(device, dir_, host_->address(), engine_, app_, tester_,
             [this](brevio::Settings& settings) {
               if (geocoderAddress_) settings.geocoderAddress = *geocoderAddress_;
               if (changeSettings_) changeSettings_(settings);
             },
             screen_);
    if (::testing::Test::HasFatalFailure()) return;
    app_->start();
    pump(1500);
    ASSERT_EQ(app_->mavrel().currentScene().text(), scene);
  }

  void TearDown() override {
    tester_.reset();
    app_.reset();
    engine_.reset();
    host_.reset();
    scratch_.reset();
  }

  // Set before launch(): the phone on a screen of these pixels (as --screen gives), stretched.
  std::optional<std::pair<int, int>> screen_;

  void pump(int ms) { tester_->pump(Ms{ms}); }
  // A tap and the slide it starts.
  ::testing::AssertionResult tapAndSettle(const std::string& text, int n = 1) {
    auto r = testsupport::passed(tester_->tap(text, n));
    pump(300);
    return r;
  }
  engine::Tester& t() { return *tester_; }
  brevio::App& app() { return *app_; }

  std::optional<testsupport::ScratchFolder> scratch_;
  fs::path dir_;
  // The address lookup's search address in place of the demo host's, when a test sets it.
  std::optional<std::string> geocoderAddress_;
  // Set before launch(): changes the bundled settings (a maker's own texts, for example).
  std::function<void(brevio::Settings&)> changeSettings_;
  std::unique_ptr<DemoHostThread> host_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<brevio::App> app_;
  std::unique_ptr<engine::Tester> tester_;
};

class PhoneScenario : public AppScenario<::testing::Test> {
 protected:
  // Starts on the bundled demo data, or on `stories` with `postcodes` (see `serve`).
  void launch(const std::optional<std::string>& stories = std::nullopt,
              const std::string& postcodes = "[]") {
    serve("phone", stories, postcodes);
    if (HasFatalFailure()) return;
    startApp();
  }

  void startApp() { startAppOn("phone", "titlepage"); }

  brevio::PhoneMainScene* scene() {
    auto* module = dynamic_cast<brevio::TitlePage*>(app_->mavrel().module(brevio::kTitlePageScene));
    return module ? module->current() : nullptr;
  }

  // The shown text of a named object in the row (or group) that shows `text`.
  std::optional<std::string> besideText(const std::string& text, const std::string& name) {
    for (const engine::Found& f : tester_->finder().texts(text)) {
      const engine::Group* row = f.object->parent();
      if (!row) continue;
      for (const auto& c : row->children()) {
        if (c->name == name && c->kind() == engine::ObjectKind::Text &&
            tester_->finder().isShown(*c)) {
          return static_cast<const engine::Text&>(*c).text();
        }
      }
    }
    return std::nullopt;
  }
  // The count the menu shows after `title`, as a number; -1 when none is shown.
  int menuCount(const std::string& title) {
    const auto text = besideText(title, "menuCount");
    if (!text || text->size() < 3) return -1;
    return std::stoi(text->substr(1, text->size() - 2));
  }
  bool rowIsNew(const std::string& title) { return besideText(title, "newBadge").has_value(); }

  // Platform log lines that contain `part`.
  int logLines(const std::string& part) const {
    int n = 0;
    for (const auto& l : engine_->native().log()) n += l.find(part) != std::string::npos;
    return n;
  }
  std::string lastLogLine(const std::string& part) const {
    const auto& log = engine_->native().log();
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
      if (it->find(part) != std::string::npos) return *it;
    }
    return "";
  }
};

}  // namespace scenario
