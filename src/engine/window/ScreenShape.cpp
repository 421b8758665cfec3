#include "engine/window/ScreenShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool fillsDisplay(const DisplayShape& display, bool fullscreen) {
  if (fullscreen) return true;
  if (display.pixelWidth <= 0 || display.pixelHeight <= display.pixelWidth || display.dpi <= 0) {
    return false;
  }
  return display.pixelWidth / display.dpi <= kPhoneWidthInches;
}

DeviceProfile profileForWindow(int pixelWidth, int pixelHeight) {
  const bool landscape = pixelWidth > pixelHeight;
  DeviceProfile p = *deviceProfile(landscape ? "tablet" : "phone");
  p.pixelWidth = std::max(1, pixelWidth);
  p.pixelHeight = std::max(1, pixelHeight);
  return p;
}

DeviceProfile profileForDisplay(const DisplayShape& display, bool fullscreen) {
  if (fillsDisplay(display, fullscreen)) {
    return profileForWindow(display.pixelWidth, display.pixelHeight);
  }
  return *deviceProfile(display.pixelWidth > display.pixelHeight ? "tablet" : "phone");
}

Fit fitInto(int width, int height, int areaWidth, int areaHeight, double maxScale) {
  Fit f;
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return f;
  f.scale = std::min({maxScale, areaWidth / static_cast<double>(width),
                      areaHeight / static_cast<double>(height)});
  f.width = std::max(1, static_cast<int>(std::lround(width * f.scale)));
  f.height = std::max(1, static_cast<int>(std::lround(height * f.scale)));
  f.x = (areaWidth - f.width) / 2;
  f.y = (areaHeight - f.height) / 2;
  return f;
}

}  // namespace engine
