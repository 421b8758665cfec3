#include "engine/device/Device.h"

#include <algorithm>

namespace engine {

std::optional<DeviceProfile> deviceProfile(const std::string& name) {
  if (name == "phone") return DeviceProfile{"iPhone", "iPhone OS", "6.1", 640, 960, false};
  if (name == "tablet") return DeviceProfile{"iPad", "iPhone OS", "6.1", 1024, 768, true};
  if (name == "tablet3") return DeviceProfile{"iPad3", "iPhone OS", "6.1", 2048, 1536, true};
  if (name == "android") return DeviceProfile{"Nexus 4", "Android", "4.2", 768, 1280, false};
  return std::nullopt;
}

ContentMetrics computeMetrics(int pixelWidth, int pixelHeight, bool landscape, bool letterbox) {
  ContentMetrics m;
  m.contentWidth = landscape ? 480 : 320;
  m.contentHeight = landscape ? 320 : 480;
  m.pixelWidth = std::max(pixelWidth, 1);
  m.pixelHeight = std::max(pixelHeight, 1);
  const double fx = m.pixelWidth / m.contentWidth;
  const double fy = m.pixelHeight / m.contentHeight;
  if (letterbox) {
    const double f = std::min(fx, fy);
    m.pixelsPerPointX = m.pixelsPerPointY = f;
    m.offsetX = (m.pixelWidth - m.contentWidth * f) / 2;
    m.offsetY = (m.pixelHeight - m.contentHeight * f) / 2;
  } else {
    m.pixelsPerPointX = fx;
    m.pixelsPerPointY = fy;
  }
  return m;
}

ContentMetrics atPixelSize(const ContentMetrics& m, int pixelWidth, int pixelHeight) {
  ContentMetrics out = m;
  out.pixelWidth = std::max(pixelWidth, 1);
  out.pixelHeight = std::max(pixelHeight, 1);
  // Unchanged pixels keep the metrics exactly as they are.
  if (out.pixelWidth == m.pixelWidth && out.pixelHeight == m.pixelHeight) return out;
  const double sx = out.pixelWidth / static_cast<double>(m.pixelWidth);
  const double sy = out.pixelHeight / static_cast<double>(m.pixelHeight);
  out.pixelsPerPointX = m.pixelsPerPointX * sx;
  out.pixelsPerPointY = m.pixelsPerPointY * sy;
  out.offsetX = m.offsetX * sx;
  out.offsetY = m.offsetY * sy;
  return out;
}

std::string ContentMetrics::imageSuffix() const {
  const double f = std::max(pixelsPerPointX, pixelsPerPointY);
  if (f >= 3) return "@4";
  if (f >= 1.5) return "@2";
  return "";
}

}  // namespace engine
