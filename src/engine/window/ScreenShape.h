#pragma once
// What the shape of a display or a window decides: whether a window fills the display (a
// phone's screen, or when asked for), which profile a window of a given shape runs when none was
// named, and where a screen of fixed proportions sits, whole and centred, in a window of another
// shape (letterboxed).

#include "engine/device/Device.h"

namespace engine {

struct DisplayShape {
  int pixelWidth = 0, pixelHeight = 0;
  double dpi = 0;  // horizontal pixels per inch; 0 when the display does not say
};

// A phone's screen is portrait and at most this wide.
inline constexpr double kPhoneWidthInches = 6.5;

// Whether a window on `display` fills it: asked for (`fullscreen`), or the display is of a
// phone's shape. A display whose density is unknown is not taken for a phone.
[[nodiscard]] bool fillsDisplay(const DisplayShape& display, bool fullscreen);

// The profile of a window of `pixelWidth` x `pixelHeight` device pixels when none was named:
// portrait is the phone, landscape the tablet, on the window's own pixels, so that the content
// takes the display's density.
[[nodiscard]] DeviceProfile profileForWindow(int pixelWidth, int pixelHeight);

// The profile a window on `display` runs when none was named: on a display it fills, the
// window's own shape and pixels (profileForWindow); in a desktop's window, the preset of the
// display's shape (the tablet on a landscape display, else the phone) at its own size.
[[nodiscard]] DeviceProfile profileForDisplay(const DisplayShape& display, bool fullscreen);

// A `width` x `height` frame scaled to fit `areaWidth` x `areaHeight` whole, keeping its shape,
// centred; never scaled above `maxScale`.
struct Fit {
  double scale = 1;
  int x = 0, y = 0;  // the frame's top-left corner in the area
  int width = 0, height = 0;
};
[[nodiscard]] Fit fitInto(int width, int height, int areaWidth, int areaHeight,
                          double maxScale = 1e9);

}  // namespace engine
