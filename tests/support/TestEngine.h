#pragma once
// An engine for tests: the manual clock, a fresh caches folder and a resource folder of its own
// where a test draws the images it needs. Both folders are deleted with it.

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

class TestEngine {
 public:
  explicit TestEngine(const std::string& device = "phone") : dir_(scratch_.path()) {
    std::filesystem::create_directories(dir_ / "resources" / "images");
    const engine::DeviceProfile profile = *engine::deviceProfile(device);
    engine::EngineParts parts;
    parts.device = profile;
    parts.metrics = engine::computeMetrics(profile.pixelWidth, profile.pixelHeight,
                                           profile.landscape, profile.model == "iPad");
    parts.cachesDir = dir_ / "caches";
    parts.resourceDir = dir_ / "resources";
    engine_ = std::make_unique<engine::Engine>(parts);
  }
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;
  // The engine goes before its folders.
  ~TestEngine() { engine_.reset(); }

  engine::Engine& operator*() { return *engine_; }
  engine::Engine* operator->() { return engine_.get(); }
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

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
