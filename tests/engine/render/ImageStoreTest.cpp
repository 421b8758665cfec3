// The image store reads sizes from the files' headers and decodes an image only when it is drawn.

#include "engine/display/ImageStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/runtime/Console.h"
#include "support/ScratchFolder.h"

namespace {

// Writes a real PNG of w x h pixels.
void writePng(const std::filesystem::path& file, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

class ImageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::setConsoleSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  void TearDown() override { engine::setConsoleSink(previous_); }
  testsupport::ScratchFolder folder;
  std::vector<std::string> lines;

 private:
  std::function<void(std::string_view)> previous_;
};

TEST_F(ImageStoreTest, SizesComeFromTheHeaderInPointsOfTheVariantFound) {
  writePng(folder.file("a@2.png"), 30, 10);
  writePng(folder.file("b.png"), 7, 5);
  engine::ImageStore store(folder.path(), "@2");
  struct Case {
    const char* file;
    double w, h;
    int pixelWidth;  // of the decoded variant
  };
  for (const Case& c : {Case{"a.png", 15, 5, 30}, Case{"b.png", 7, 5, 7}}) {
    double w = 0, h = 0;
    ASSERT_TRUE(store.pointSize(c.file, &w, &h)) << c.file;
    EXPECT_EQ(w, c.w) << c.file;
    EXPECT_EQ(h, c.h) << c.file;
    cairo_surface_t* s = store.surface(c.file);
    ASSERT_NE(s, nullptr) << c.file;
    EXPECT_EQ(cairo_image_surface_get_width(s), c.pixelWidth) << c.file;
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(ImageStoreTest, WhatIsNotAnImageIsReportedOnceWhereItIsNamed) {
  // A missing file, a file that is not a PNG, and one whose header is a PNG's but whose body is
  // cut off: the last is found by its header and only fails when it is decoded.
  testsupport::writeFile(folder.file("junk.png"), std::string(64, 'j'));
  writePng(folder.file("cut.png"), 4, 4);
  testsupport::writeFile(folder.file("cut.png"),
                         engine::Files::read(folder.file("cut.png"))->substr(0, 40));
  engine::ImageStore store(folder.path(), "");
  EXPECT_FALSE(store.find("missing.png"));
  EXPECT_FALSE(store.find("junk.png"));
  EXPECT_EQ(store.surface("junk.png"), nullptr);
  EXPECT_TRUE(store.find("cut.png"));
  EXPECT_EQ(store.surface("cut.png"), nullptr);
  double w = 0, h = 0;
  EXPECT_FALSE(store.pointSize("cut.png", &w, &h));  // not believed once it failed to decode
  EXPECT_EQ(lines, (std::vector<std::string>{"WARNING: image not found: missing.png",
                                             "WARNING: image not found: junk.png",
                                             "WARNING: image not found: cut.png"}));
}

}  // namespace
