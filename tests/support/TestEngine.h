#pragma once
// An engine for tests: the manual clock, a fresh caches folder and a resource folder of its own
// where a test draws the images it needs. Both folders are deleted with it. A fixture that keeps
// its folders across engines (a second launch) or reads the app's own images makes its engine
// with makeEngine, so that every test engine is put together in one way.

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/automation/Tester.h"
#include "engine/core/Engine.h"
#include "support/ScratchFolder.h"

namespace testsupport {

// The engine of a test on `device`: the manual clock, caches in `caches` and images read from
// `resources`. A first-generation tablet letterboxes its content, as the app's does.
[[nodiscard]] inline std::unique_ptr<engine::Engine> makeEngine(
    const engine::DeviceProfile& device, const std::filesystem::path& caches,
    const std::filesystem::path& resources) {
  engine::EngineParts parts;
  parts.device = device;
  parts.metrics = engine::computeMetrics(device.pixelWidth, device.pixelHeight, device.landscape,
                                         device.model == "iPad");
  parts.cachesDir = caches;
  parts.resourceDir = resources;
  return std::make_unique<engine::Engine>(parts);
}

class TestEngine {
 public:
  explicit TestEngine(const std::string& device = "phone")
      : TestEngine(*engine::deviceProfile(device)) {}
  explicit TestEngine(const engine::DeviceProfile& device) : dir_(scratch_.path()) {
    std::filesystem::create_directories(dir_ / "resources" / "images");
    engine_ = makeEngine(device, caches(), dir_ / "resources");
  }
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;
  // The engine goes before its folders.
  ~TestEngine() { engine_.reset(); }

  // As a pointer to the engine (a const fixture still drives it).
  engine::Engine& operator*() const { return *engine_; }
  engine::Engine* operator->() const { return engine_.get(); }
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  // The engine's caches folder (the engine creates it when asked to prepare its caches).
  [[nodiscard]] std::filesystem::path caches() const { return dir_ / "caches"; }

  // Draws a PNG of w x h pixels into the resource folder under `file` (e.g. "images/m.png").
  void writeImage(const std::string& file, int w, int h,
                  const std::function<void(cairo_t*)>& draw) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    const auto path = dir_ / "resources" / file;
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
  }

 private:
  ScratchFolder scratch_{"test"};
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

// A tester's step as a gtest result, so a failure says why: EXPECT_TRUE(passed(t.tap("OK"))).
inline ::testing::AssertionResult passed(const engine::Check& c) {
  if (c.ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << c.why;
}

}  // namespace testsupport
