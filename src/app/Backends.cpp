#include "app/Backends.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/automation/ScriptDriver.h"
#include "engine/automation/Tester.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace brevio {

int runWindow(engine::Engine& engine, engine::WindowSession& window, const std::string* script) {
  if (script == nullptr) return window.run();
  // The window keeps painting between the script's lines.
  engine::Tester tester(engine, [&](engine::Ms d) { window.runFor(d); });
  engine::ScriptDriver driver(tester, std::cout);
  return driver.runFile(*script, [&] { window.turn(); });
}

int runScript(engine::Engine& engine, const std::string& script) {
  engine::Tester tester(engine);
  engine::ScriptDriver driver(tester, std::cout);
  return driver.runFile(script);
}

int runScreenshot(engine::Engine& engine, const std::filesystem::path& file) {
  auto& rt = engine.runtime();
  rt.advance(engine::Ms{1000});
  engine::Painter painter(engine.display());
  std::string why;
  if (!engine::writeScreenPng(painter, engine.native(), rt.now(), file, &why)) {
    std::cerr << "brevio: --screenshot: " << why << "\n";
    return 1;
  }
  return 0;
}

int runHeadless(engine::Engine& engine) {
  auto& rt = engine.runtime();
  std::cerr << "brevio: running headless with nothing to drive it (--window, --script or "
               "--screenshot give something to see); Ctrl-C ends it\n";
  const auto started = std::chrono::steady_clock::now();
  while (!rt.quitRequested()) {
    std::this_thread::sleep_for(engine::kFramePeriod);
    const auto real =
        std::chrono::duration_cast<engine::Ms>(std::chrono::steady_clock::now() - started);
    rt.advanceTo(std::max(real, rt.now()));
  }
  return rt.quitStatus();
}

}  // namespace brevio
