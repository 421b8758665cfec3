// A text is painted as wide as it is measured, on every screen: evenly scaled (the 640 x 960
// phone), unevenly stretched (the Nexus 4, the iPad3, a taller phone screen) and letterboxed.
// The ink of a painted text is read back from the pixels and held against the bounds the
// display tree gives the text, which is what layouts and hit tests go by.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

struct Screen {
  const char* name;
  int pixelWidth, pixelHeight;
  bool landscape, letterbox;
};

// The device presets and a --screen override, as start-up computes their metrics.
const std::vector<Screen> kScreens = {
    {"phone 640x960", 640, 960, false, false},   {"android 768x1280", 768, 1280, false, false},
    {"phone 640x1136", 640, 1136, false, false}, {"tablet3 2048x1536", 2048, 1536, true, false},
    {"tablet 1024x768", 1024, 768, true, true},
};

// Columns of the screen that hold any dark pixel, from the first to the last.
struct Ink {
  int first = -1, last = -1;
};

Ink inkColumns(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  Ink ink;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      if ((row[x] & 0xff) < 128) {  // the blue channel of black text on white
        ink.first = ink.first < 0 ? x : std::min(ink.first, x);
        ink.last = std::max(ink.last, x);
      }
    }
  }
  return ink;
}

// Paints `text` at the content area's left edge plus 12 points on white and returns the text.
TextPtr paintOnWhite(Display& display, const std::string& text, const TextStyle& style, Ink* ink) {
  auto white = display.newRect(nullptr, 2000, 2000, Color{1, 1, 1, 1});
  auto t = display.newText(nullptr, text, style);
  t->setAnchor(0, 0);
  t->setX(12);
  t->setY(100);
  Painter painter(display);
  cairo_surface_t* s = painter.paintToSurface();
  *ink = inkColumns(s);
  cairo_surface_destroy(s);
  return t;
}

struct Sample {
  const char* text;
  const char* font;
  double size;
};

// Menu and list texts in both weights and in the Android names, from the badge's size to
// twice a title's (a tablet makes its texts at twice their size); each fits on every screen.
const std::vector<Sample> kSamples = {
    {"Workshops & Courses", "HelveticaNeue-Bold", 16},
    {"Workshops & Courses", "HelveticaNeue-Bold", 28},
    {"Funding, Commissions, Platforms & Calls For Artists", "HelveticaNeue", 9},
    {"Jobs & Unpaid Opportunities", "Arial-Bold", 16},
    {"Jobs & Unpaid Opportunities", "Arial", 18},
    {"Illlllliiiiii mmmmmmwwwwww", "HelveticaNeue", 16},
    {"NEW", "HelveticaNeue-Bold", 9},
};

TEST(TextInk, PaintedWidthMatchesTheMeasuredWidthOnEveryScreen) {
  for (const Screen& screen : kScreens) {
    for (const Sample& sample : kSamples) {
      SCOPED_TRACE(std::string(screen.name) + ": \"" + sample.text + "\" " + sample.font + " " +
                   std::to_string(sample.size));
      Display display(
          computeMetrics(screen.pixelWidth, screen.pixelHeight, screen.landscape, screen.letterbox),
          std::filesystem::temp_directory_path());
      TextStyle style;
      style.font = sample.font;
      style.size = sample.size;
      Ink ink;
      const TextPtr t = paintOnWhite(display, sample.text, style, &ink);
      ASSERT_GE(ink.first, 0) << "the text left ink on the screen";
      const auto& m = display.metrics();
      const double left = t->x(), right = t->x() + t->width();
      ASSERT_LT(right, display.contentWidth()) << "the sample fits on the screen";
      // The ink in points: its left edge before the first column, its right edge after the last.
      const double inkLeft = (ink.first - m.offsetX) / m.pixelsPerPointX;
      const double inkRight = (ink.last + 1 - m.offsetX) / m.pixelsPerPointX;
      // Side bearings keep the ink a little inside the measured box, never far from it.
      EXPECT_GE(inkLeft, left - 0.5);
      EXPECT_LE(inkRight, right + 0.5) << "painted wider than measured (" << t->width() << ")";
      EXPECT_GE(inkRight, right - 1.5) << "painted narrower than measured (" << t->width() << ")";
    }
  }
}

TEST(TextInk, AOneLineTitleThatFitsItsBoxStaysOnOneLine) {
  // A list title that measures under its 260-point box is painted on one line on every screen.
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Display display(
        computeMetrics(screen.pixelWidth, screen.pixelHeight, screen.landscape, screen.letterbox),
        std::filesystem::temp_directory_path());
    TextStyle one;
    one.font = "HelveticaNeue-Bold";
    one.size = 16;
    // The longest run of words that measures under 260 points on one line.
    const std::string words = "Summer Sculpture Residency in the Peak District for Artists";
    std::string fits;
    double w = 0;
    for (std::size_t end = words.find(' '); end != std::string::npos;
         end = words.find(' ', end + 1)) {
      auto probe = display.newText(nullptr, words.substr(0, end), one);
      const double probeW = probe->width();
      probe->removeSelf();
      if (probeW > 258) break;
      fits = words.substr(0, end);
      w = probeW;
    }
    ASSERT_FALSE(fits.empty());
    auto white = display.newRect(nullptr, 2000, 2000, Color{1, 1, 1, 1});
    TextStyle boxed = one;
    boxed.wrapWidth = 260;
    boxed.boxHeight = 20;
    auto t = display.newText(nullptr, fits, boxed);
    t->setAnchor(0, 0);
    t->setX(12);
    t->setY(100);
    EXPECT_LE(t->contentHeight(), 20) << "\"" << fits << "\" measures on one line";
    // Painted and cut to one line's height, a wrapped title shows only its first words, so its
    // ink stops short of the width it measured on one line.
    Painter painter(display);
    cairo_surface_t* s = painter.paintToSurface();
    const Ink ink = inkColumns(s);
    cairo_surface_destroy(s);
    const auto& m = display.metrics();
    ASSERT_GE(ink.first, 0);
    const double inkRight = (ink.last + 1 - m.offsetX) / m.pixelsPerPointX;
    EXPECT_GE(inkRight, 12 + w - 2) << "\"" << fits << "\" lost its last word: ink ends at "
                                    << inkRight << ", measured " << 12 + w;
  }
}

}  // namespace
}  // namespace engine
