#pragma once
// The ways Brevio runs once the app has started, each to its end: its exit status.

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/window/WindowModule.h"

namespace brevio {

// In the window until it is closed or the app quits; with `script` (a file, "-": standard input)
// the script drives the window in real time.
int runWindow(engine::Engine& engine, engine::WindowSession& window, const std::string* script);
// A script on the manual clock.
int runScript(engine::Engine& engine, const std::string& script);
// Lets start-up settle for 1000 ms of engine time and writes the screen as a PNG.
int runScreenshot(engine::Engine& engine, const std::filesystem::path& file);
// Headless with nothing to drive it: engine time follows the real clock until the app ends.
int runHeadless(engine::Engine& engine);

}  // namespace brevio
