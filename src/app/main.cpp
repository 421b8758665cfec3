// brevio: the app's entry point. Picks the device profile and the backend from the command line,
// starts the app and runs its loop.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/Backends.h"
#include "app/Places.h"
#include "engine/core/Engine.h"
#include "engine/files/Files.h"
#include "engine/window/WindowModule.h"
#include "records/common/DeviceClass.h"
#include "records/common/Settings.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::optional<std::string> device;  // none named: the phone, or in a window the display's shape
  std::optional<std::string> model, platform, platformVersion, screen;
  std::string caches;
  std::string resources;
  std::optional<std::string> today;
  bool headless = false;
  std::optional<std::string> screenshot;
  bool window = false;
  bool fullscreen = false;
  std::optional<std::string> script;
  std::optional<std::string> host;
  std::string settings;
};

}  // namespace

int main(int argc, char** argv) {
  // A write past `ulimit -f` then fails like one on a full disk: the old file stays.
  engine::Files::ignoreFileSizeLimitSignal();
  Options o;
  CLI::App cli{"Brevio: opportunities for artists, by region"};
  cli.add_option("--device", o.device, "phone, tablet, tablet3 or android")
      ->check(CLI::IsMember({"phone", "tablet", "tablet3", "android"}));
  cli.add_option("--model", o.model, "device model name (overrides the profile's)");
  cli.add_option("--platform", o.platform, "platform name");
  cli.add_option("--platform-version", o.platformVersion, "platform version");
  cli.add_option("--screen", o.screen, "screen size in pixels, WxH");
  cli.add_option("--caches", o.caches, "caches folder (default: the user's cache folder)");
  cli.add_option("--resources", o.resources, "resource folder (images, sounds)");
  cli.add_option("--today", o.today, "fix the device date, YYYY-MM-DD");
  cli.add_flag("--headless", o.headless, "run without a window");
  cli.add_option("--screenshot", o.screenshot,
                 "run headless, let start-up settle for 1000 ms, write the screen as PNG, exit");
  cli.add_option("--host", o.host, "the maker's web host, e.g. http://127.0.0.1:8080");
  cli.add_option("--settings", o.settings, "settings file (default: the installed settings, under the user's own)");
  cli.add_flag("--window", o.window, "show the app in a window (needs a display)");
  cli.add_flag("--fullscreen", o.fullscreen,
               "the window fills the display, the screen fitted whole in it (as it does on a "
               "phone's display)");
  cli.add_option("--script", o.script,
                 "run an automation script, one command a line ('-': standard input); headless "
                 "on the manual clock unless --window is given");
  CLI11_PARSE(cli, argc, argv);

  // Plain `brevio` on a desktop is meant to be seen.
  const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (!o.window && !o.headless && !o.script && !o.screenshot && haveDisplay) o.window = true;

  engine::DeviceProfile device = *engine::deviceProfile(o.device.value_or("phone"));
  // A window with no profile named runs the one its display's shape calls for.
  if (!o.device && o.window) {
    if (const std::optional<engine::DisplayShape> shape = engine::queryWindowDisplay()) {
      device = engine::profileForDisplay(*shape, o.fullscreen);
    }
  }
  if (o.model) device.model = *o.model;
  if (o.platform) device.platform = *o.platform;
  if (o.platformVersion) device.platformVersion = *o.platformVersion;
  if (o.screen) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(o.screen->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 ||
        w > 8192 || h > 8192) {
      std::cerr << "brevio: --screen wants WxH in pixels, e.g. 640x960\n";
      return 2;
    }
    device.pixelWidth = w;
    device.pixelHeight = h;
  }
  brevio::AppConfig config;
  const fs::path settingsFile =
      o.settings.empty() ? brevio::defaultSettings() : fs::path(o.settings);
  // A settings file named on the command line is the whole of the settings.
  const brevio::LayeredSettings settings = brevio::loadLayeredSettings(
      settingsFile, o.settings.empty() ? brevio::userSettingsFile() : std::nullopt, o.host);
  if (!settings.result.ok()) {
    std::cerr << "brevio: " << settings.result.error << "\n";
    return 2;
  }
  for (const std::string& key : settings.ignored) {
    std::cerr << "brevio: " << brevio::userSettingsFile()->string() << ": no setting " << key
              << " (ignored)\n";
  }
  config.settings = *settings.result.settings;
  config.host = config.settings.host;
  config.defaultEmail = config.settings.defaultEmailAddress;
  if (o.today) {
    auto t = brevio::parseToday(*o.today);
    if (!t) {
      std::cerr << "brevio: --today wants a date YYYY-MM-DD, got '" << *o.today << "'\n";
      return 2;
    }
    config.today = *t;
  }

  engine::EngineParts parts;
  parts.device = device;
  parts.metrics = engine::computeMetrics(device.pixelWidth, device.pixelHeight, device.landscape,
                                         brevio::letterboxesContent(device.model));
  parts.cachesDir = o.caches.empty() ? brevio::defaultCaches() : fs::path(o.caches);
  parts.resourceDir = o.resources.empty() ? brevio::defaultResources() : fs::path(o.resources);
  parts.clock = engine::ClockKind::Manual;
  if (auto why = brevio::unusableResources(parts.resourceDir)) {
    std::cerr << "brevio: " << *why << "\n";
    return 2;
  }

  // The window comes first: the engine is built with its services and its real clock.
  std::unique_ptr<engine::WindowSession> window;
  if (o.window) {
    auto opened = engine::openWindowModule(parts.metrics, "Brevio", o.fullscreen);
    if (const auto* why = std::get_if<std::string>(&opened)) {
      std::cerr << "brevio: --window: " << *why << "\n";
      return 1;
    }
    window = std::move(std::get<std::unique_ptr<engine::WindowSession>>(opened));
    parts.clock = engine::ClockKind::Real;
  }

  engine::Engine engine(parts, window ? window->services() : engine::BackendServices{});
  if (auto err = engine.files().prepareCaches()) {
    std::cerr << "brevio: " << *err << "\n";
    return 1;
  }
  // What an earlier run's cut-short writes left in the caches folder; nothing writes there yet.
  (void)engine.files().removeLeftoverTemporaries();

  if (window) window->attach(engine);

  brevio::App app(engine, config);
  app.start();

  if (window) return brevio::runWindow(engine, *window, o.script ? &*o.script : nullptr);
  if (o.script) return brevio::runScript(engine, *o.script);
  if (o.screenshot) return brevio::runScreenshot(engine, *o.screenshot);
  return brevio::runHeadless(engine);
}
