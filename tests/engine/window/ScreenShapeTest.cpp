// The shape of a display or window: whether a window fills the display, which profile a window
// runs when none was named, and where a fixed-shape frame sits in a window of another shape.

#include "engine/window/ScreenShape.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FillsDisplay, PortraitDisplaysUpToAPhonesWidthAndAnyDisplayWhenAsked) {
  struct Case {
    const char* what;
    DisplayShape display;
    bool fullscreen;
    bool fills;
  };
  const Case cases[] = {
      {"a 720x1440 phone at 300 ppi (2.4 in wide)", {720, 1440, 300}, false, true},
      {"a portrait screen exactly 6.5 in wide", {1300, 2000, 200}, false, true},
      {"a portrait monitor 10.8 in wide", {1080, 1920, 100}, false, false},
      {"a landscape desktop", {1920, 1080, 96}, false, false},
      {"a square display", {1000, 1000, 300}, false, false},
      {"a portrait display of unknown density", {720, 1440, 0}, false, false},
      {"no display at all", {0, 0, 0}, false, false},
      {"a landscape desktop with --fullscreen", {1920, 1080, 96}, true, true},
      {"unknown density with --fullscreen", {720, 1440, 0}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fillsDisplay(c.display, c.fullscreen), c.fills) << c.what;
  }
}

TEST(ProfileForWindow, PortraitIsThePhoneLandscapeTheTabletOnTheWindowsPixels) {
  struct Case {
    int w, h;
    const char* model;
    bool landscape;
  };
  const Case cases[] = {
      {720, 1440, "iPhone", false},
      {1080, 2340, "iPhone", false},  // a dense phone keeps its pixels
      {1000, 1000, "iPhone", false},  // square counts as upright
      {1920, 1080, "iPad", true},
      {2560, 1600, "iPad", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const DeviceProfile p = profileForWindow(c.w, c.h);
    EXPECT_EQ(p.model, c.model);
    EXPECT_EQ(p.landscape, c.landscape);
    EXPECT_EQ(p.pixelWidth, c.w);
    EXPECT_EQ(p.pixelHeight, c.h);
    const ContentMetrics m = computeMetrics(p.pixelWidth, p.pixelHeight, p.landscape, true);
    EXPECT_NEAR(m.pixelsPerPointX, m.pixelsPerPointY, 1e-9) << "letterboxed, points stay square";
    EXPECT_LE(m.contentWidth * m.pixelsPerPointX, c.w + 1e-6);
  }
}

TEST(ProfileForDisplay, AFilledDisplayGivesItsOwnPixelsADesktopWindowThePresetOfItsShape) {
  struct Case {
    const char* what;
    DisplayShape display;
    bool fullscreen;
    const char* model;
    int w, h;
  };
  const Case cases[] = {
      {"a phone's portrait display", {720, 1440, 300}, false, "iPhone", 720, 1440},
      {"a landscape desktop", {1920, 1080, 96}, false, "iPad", 1024, 768},
      {"a portrait monitor", {1080, 1920, 100}, false, "iPhone", 640, 960},
      {"a landscape desktop, full screen", {1920, 1080, 96}, true, "iPad", 1920, 1080},
      {"a portrait display of unknown density", {720, 1440, 0}, false, "iPhone", 640, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DeviceProfile p = profileForDisplay(c.display, c.fullscreen);
    EXPECT_EQ(p.model, c.model);
    EXPECT_EQ(p.pixelWidth, c.w);
    EXPECT_EQ(p.pixelHeight, c.h);
  }
}

TEST(FitInto, TheFrameKeepsItsShapeWholeAndCentred) {
  struct Case {
    const char* what;
    int w, h, areaW, areaH;
    double maxScale;
    Fit fit;
  };
  const Case cases[] = {
      {"the same size", 640, 960, 640, 960, 1e9, {1.0, 0, 0, 640, 960}},
      {"twice as large", 640, 960, 1280, 1920, 1e9, {2.0, 0, 0, 1280, 1920}},
      {"a wider window: bars left and right", 640, 960, 1000, 960, 1e9, {1.0, 180, 0, 640, 960}},
      {"a taller window: bars above and below", 640, 960, 640, 1200, 1e9, {1.0, 0, 120, 640, 960}},
      {"half the height", 640, 960, 640, 480, 1e9, {0.5, 160, 0, 320, 480}},
      {"a landscape frame in a portrait window", 1024, 768, 768, 1024, 1e9,
       {0.75, 0, 224, 768, 576}},
      {"capped: never larger than the frame", 640, 960, 1920, 1080, 1.0, {1.0, 640, 60, 640, 960}},
      {"capped and shrunk to a small desktop", 2048, 1536, 1366, 768, 1.0,
       {0.5, 171, 0, 1024, 768}},
      {"an empty area", 640, 960, 0, 0, 1e9, {1.0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Fit f = fitInto(c.w, c.h, c.areaW, c.areaH, c.maxScale);
    EXPECT_DOUBLE_EQ(f.scale, c.fit.scale);
    EXPECT_EQ(f.x, c.fit.x);
    EXPECT_EQ(f.y, c.fit.y);
    EXPECT_EQ(f.width, c.fit.width);
    EXPECT_EQ(f.height, c.fit.height);
  }
}

}  // namespace
}  // namespace engine
