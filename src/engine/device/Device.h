#pragma once
// Device information and the content area: how content points map to the screen's pixels.

#include <optional>
#include <string>

namespace engine {

struct DeviceProfile {
  std::string model;            // "iPhone", "iPad", "iPad3", "Nexus 4", ...
  std::string platform;         // "iPhone OS", "Android"
  std::string platformVersion;  // "6.1"
  int pixelWidth = 640;         // of the screen as the app holds it (landscape: the long side)
  int pixelHeight = 960;
  bool landscape = false;
};

// The presets: "phone", "tablet", "tablet3", "android". nullopt for an unknown name.
[[nodiscard]] std::optional<DeviceProfile> deviceProfile(const std::string& name);

// How the logical content area sits on the screen.
struct ContentMetrics {
  double contentWidth = 320;  // points
  double contentHeight = 480;
  double pixelsPerPointX = 2;  // device pixels per content point
  double pixelsPerPointY = 2;
  double offsetX = 0;  // device pixels of the letterbox bar on the left
  double offsetY = 0;  // and on the top
  int pixelWidth = 640;
  int pixelHeight = 960;

  // Content points per device pixel (the engine's "content scale").
  [[nodiscard]] double contentScaleX() const { return 1.0 / pixelsPerPointX; }
  [[nodiscard]] double contentScaleY() const { return 1.0 / pixelsPerPointY; }
  // Content coordinates of the screen's top-left corner (negative inside letterbox bars).
  [[nodiscard]] double screenOriginX() const { return -offsetX / pixelsPerPointX; }
  [[nodiscard]] double screenOriginY() const { return -offsetY / pixelsPerPointY; }
  // The visible width and height in points, bars included.
  [[nodiscard]] double actualContentWidth() const { return pixelWidth / pixelsPerPointX; }
  [[nodiscard]] double actualContentHeight() const { return pixelHeight / pixelsPerPointY; }
  // The image variant suffix for this screen: "@4" from 3 pixels per point, "@2" from 1.5.
  [[nodiscard]] std::string imageSuffix() const;
};

// A content area of 320 x 480 points (480 x 320 in landscape), letterboxed when `letterbox`,
// else stretched to fill the screen on each axis.
[[nodiscard]] ContentMetrics computeMetrics(int pixelWidth, int pixelHeight, bool landscape,
                                            bool letterbox);

// The same content area on `pixelWidth` x `pixelHeight` pixels: `m`'s screen shown larger or
// smaller (a window fitted to another size), each axis scaled by its pixels' ratio, so that the
// content keeps its points and fills the new pixels as it filled the old.
[[nodiscard]] ContentMetrics atPixelSize(const ContentMetrics& m, int pixelWidth, int pixelHeight);

}  // namespace engine
