// Masks as the Painter draws them: white shows, black hides, outside the image hides; a mask
// that is a plain white rectangle is drawn as a clip and must look the same as any other mask.

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/display/Display.h"
#include "engine/render/Painter.h"
#include "support/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes a 40 x 40 mask: black, with white where `white(x, y)` holds.
template <class F>
void writeMask(const fs::path& file, F white) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
  cairo_surface_flush(s);
  auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < 40; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < 40; ++x) row[x] = white(x, y) ? 0xffffff : 0x000000;
  }
  cairo_surface_mark_dirty(s);
  ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                           y * cairo_image_surface_get_stride(s));
  return row[x] & 0xffffff;
}

TEST(PainterMask, RectangularAndShapedMasksShowOnlyTheirWhite) {
  testsupport::ScratchFolder scratch{"mask"};
  const fs::path& dir = scratch.path();
  fs::create_directories(dir / "images");
  // A white square from (10,10) to (30,30), and a white disc of radius 10 at (20,20).
  writeMask(dir / "images/square.png",
            [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30; });
  writeMask(dir / "images/disc.png",
            [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 100; });
  for (const char* file : {"images/square.png", "images/disc.png"}) {
    SCOPED_TRACE(file);
    // One pixel per point, so mask pixels and screen pixels line up.
    Display display(computeMetrics(320, 480, false, false), dir);
    auto group = display.newGroup();
    auto red = display.newRect(group.get(), 100, 100, Color{1, 0, 0, 1});
    red->setAnchor(0, 0);
    group->setX(50);
    group->setY(50);
    group->setMask(Mask{file, 20, 20});  // the 40-point mask covers (0,0)-(40,40) of the group
    Painter painter(display);
    cairo_surface_t* s = painter.paintToSurface();
    EXPECT_EQ(pixel(s, 70, 70), 0xff0000u) << "the mask's white centre shows";
    EXPECT_EQ(pixel(s, 52, 52), 0x000000u) << "its black corner hides";
    EXPECT_EQ(pixel(s, 120, 120), 0x000000u) << "beyond the mask image nothing shows";
    EXPECT_EQ(pixel(s, 61, 70), 0xff0000u) << "just inside the white's left edge";
    EXPECT_EQ(pixel(s, 58, 70), 0x000000u) << "just outside it";
    cairo_surface_destroy(s);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
