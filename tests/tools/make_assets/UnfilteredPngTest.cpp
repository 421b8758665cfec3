// The launch images are written with unfiltered rows so that the decode at every start is cheap;
// the picture read back must be the one drawn, pixel for pixel.

#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AssetList.h"
#include "UnfilteredPng.h"
#include "engine/files/Files.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace brevio::assets;

namespace {

struct PngRows {
  int width = 0, height = 0, colourType = -1;
  std::vector<int> filters;  // each row's filter byte
};

// The header and every row's filter byte, read from the chunks themselves.
std::optional<PngRows> readRows(const fs::path& file) {
  const auto bytes = engine::Files::read(file);
  if (!bytes || bytes->size() < 33) return std::nullopt;
  const auto be32 = [&](std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data()) + at;
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  };
  PngRows rows;
  rows.width = static_cast<int>(be32(16));
  rows.height = static_cast<int>(be32(20));
  rows.colourType = static_cast<unsigned char>((*bytes)[25]);
  std::string idat;
  for (std::size_t at = 8; at + 8 <= bytes->size();) {
    const std::uint32_t n = be32(at);
    const std::string type = bytes->substr(at + 4, 4);
    if (type == "IDAT") idat += bytes->substr(at + 8, n);
    at += 12 + n;
  }
  if (rows.colourType != 2) return rows;
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * 3 + 1;
  std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(rows.height));
  uLongf size = raw.size();
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) !=
          Z_OK ||
      size != raw.size()) {
    return std::nullopt;
  }
  for (int y = 0; y < rows.height; ++y) rows.filters.push_back(raw[y * rowBytes]);
  return rows;
}

// A picture with gradients both ways, where libpng would pick filters other than none.
cairo_surface_t* gradient(int w, int h, double alpha) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.4, 0.75);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.16, 0.32);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 1, 0.7, 0, alpha);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 4.0, 0, 6.3);
  cairo_fill(cr);
  if (alpha < 1) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);  // one pixel of the translucent colour itself
  }
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

std::size_t filesIn(const fs::path& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

}  // namespace

TEST(UnfilteredPng, ReadsBackAsTheSamePixelsWithNoRowFiltered) {
  testsupport::ScratchFolder scratch{"unfiltered-png"};
  ASSERT_TRUE(scratch.ok());
  cairo_surface_t* drawn = gradient(120, 90, 1);
  const fs::path file = scratch.path() / "Default.png";
  ASSERT_TRUE(writeUnfilteredPng(drawn, file));

  cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(read), 120);
  ASSERT_EQ(cairo_image_surface_get_height(read), 90);
  int differing = 0;
  for (int y = 0; y < 90; ++y) {
    const auto* a = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(drawn) + y * cairo_image_surface_get_stride(drawn));
    const auto* b = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read));
    for (int x = 0; x < 120; ++x) differing += a[x] != b[x];
  }
  EXPECT_EQ(differing, 0);
  cairo_surface_destroy(read);
  cairo_surface_destroy(drawn);

  const auto rows = readRows(file);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->colourType, 2) << "8-bit RGB";
  EXPECT_EQ(rows->filters, std::vector<int>(90, 0));
  EXPECT_EQ(filesIn(scratch.path()), 1u) << "no part file left beside it";
}

TEST(UnfilteredPng, WritesNothingForAPictureThatIsNotOpaqueOrAFolderThatIsNotThere) {
  testsupport::ScratchFolder scratch{"unfiltered-png"};
  ASSERT_TRUE(scratch.ok());
  const fs::path old = scratch.path() / "Default.png";
  ASSERT_TRUE(engine::Files::writeAtomic(old, "old picture", false));
  cairo_surface_t* translucent = gradient(40, 30, 0.5);
  EXPECT_FALSE(writeUnfilteredPng(translucent, old));
  cairo_surface_destroy(translucent);
  EXPECT_EQ(engine::Files::read(old), "old picture");

  cairo_surface_t* opaque = gradient(40, 30, 1);
  EXPECT_FALSE(writeUnfilteredPng(opaque, scratch.path() / "missing" / "Default.png"));
  cairo_surface_destroy(opaque);
  EXPECT_EQ(filesIn(scratch.path()), 1u);
}

TEST(LaunchImages, AreWrittenWithUnfilteredRows) {
  for (const LaunchImage& image : kLaunchImages) {
    SCOPED_TRACE(std::string(image.file));
    const auto rows = readRows(fs::path(BREVIO_RESOURCE_DIR) / image.file);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->colourType, 2);
    EXPECT_EQ(rows->filters, std::vector<int>(static_cast<std::size_t>(image.height), 0));
  }
}
