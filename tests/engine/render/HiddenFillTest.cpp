// A large rectangle of one colour under opaque rows and a rounded card is filled only where it
// shows, and what lies under the card's inside is skipped: neither may change a pixel, on whole
// and on fractional pixels per point.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

struct Layout {
  const char* name;
  int pixelWidth, pixelHeight;
  bool landscape;
  double cardX, cardY, radius, strokeWidth;
  Color card;
};

const std::vector<Layout> kLayouts = {
    {"tablet3 stretched", 2048, 1536, true, 61.3, 90.7, 7, 0, {0.9, 0.9, 0.91, 1}},
    {"phone", 640, 960, false, 40, 80, 7, 0, {0.9, 0.9, 0.91, 1}},
    {"fractional, large corners", 1000, 700, true, 33.37, 71.61, 30, 0, {0.2, 0.4, 0.9, 1}},
    {"stroked card", 800, 1000, false, 20.5, 60.25, 9, 2.5, {0.95, 0.8, 0.2, 1}},
    {"translucent card", 2048, 1536, true, 61.3, 90.7, 7, 0, {0.2, 0.2, 0.2, 0.6}},
};

class HiddenFillTest : public ::testing::TestWithParam<Layout> {};

TEST_P(HiddenFillTest, SkippingChangesNoPixel) {
  const Layout& l = GetParam();
  Display display(computeMetrics(l.pixelWidth, l.pixelHeight, l.landscape, false),
                  BREVIO_RESOURCE_DIR);
  auto area = display.newRect(nullptr, 300, 400, Color{1, 1, 1, 1});
  area->setAnchor(0, 0);
  area->setX(10.3);
  area->setY(5.7);
  // Rows that hide much of the area, with gaps between them.
  std::vector<RectPtr> rows;
  for (int i = 0; i < 6; ++i) {
    auto row = display.newRect(nullptr, 200, 11.3, Color{0.8, 0.85, 0.9, 1});
    row->setAnchor(0, 0);
    row->setX(12.6);
    row->setY(8.2 + i * 12.7);
    rows.push_back(row);
  }
  // Something small wholly under the card's inside.
  auto under = display.newRect(nullptr, 20, 10, Color{1, 0, 0, 1});
  under->setX(l.cardX + 100);
  under->setY(l.cardY + 60);
  auto card = display.newRect(nullptr, 236, 130, l.card);
  card->setAnchor(0, 0);
  card->setX(l.cardX);
  card->setY(l.cardY);
  card->setCornerRadius(l.radius);
  card->setStrokeWidth(l.strokeWidth);
  card->setStroke(Color{0, 0, 0, 1});

  Painter skipping(display), plain(display);
  plain.setSkipHidden(false);
  cairo_surface_t* a = skipping.paintToSurface();
  cairo_surface_t* b = plain.paintToSurface();
  const int stride = cairo_image_surface_get_stride(a);
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                        static_cast<std::size_t>(stride) * l.pixelHeight),
            0)
      << l.name;
  if (l.card.a >= 1) {
    EXPECT_LT(skipping.lastDrawCount(), plain.lastDrawCount()) << l.name << ": under the card";
  } else {
    EXPECT_EQ(skipping.lastDrawCount(), plain.lastDrawCount()) << l.name << ": it shows through";
  }
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HiddenFillTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace engine
