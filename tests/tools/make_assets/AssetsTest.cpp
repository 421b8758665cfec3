// Checks the resource folder that the build's asset tool fills: every image the screens name is
// there at the right pixel size and actually drawn, masks mask, pressed images look pressed, and
// the tap sound is a playable WAV.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "AssetList.h"

namespace fs = std::filesystem;
using namespace brevio::assets;

namespace brevio::assets {
// Names the file in failure messages instead of dumping the record's bytes.
void PrintTo(const ImageFile& file, std::ostream* os) { *os << file.path; }
}  // namespace brevio::assets

namespace {

const fs::path kResources = BREVIO_RESOURCE_DIR;

struct Pixel {
  double r, g, b, a;  // premultiplied, 0..1
  [[nodiscard]] double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// A PNG read back with Cairo, the way the engine reads it.
class Png {
 public:
  explicit Png(const fs::path& file)
      : surface_(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
      surface_.reset();
      return;
    }
    cairo_surface_flush(surface_.get());
    opaque_ = cairo_image_surface_get_format(surface_.get()) == CAIRO_FORMAT_RGB24;
  }
  [[nodiscard]] bool ok() const { return surface_ != nullptr; }
  [[nodiscard]] int width() const { return cairo_image_surface_get_width(surface_.get()); }
  [[nodiscard]] int height() const { return cairo_image_surface_get_height(surface_.get()); }
  [[nodiscard]] std::uint32_t raw(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               y * cairo_image_surface_get_stride(surface_.get());
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return opaque_ ? (p | 0xff000000u) : p;
  }
  [[nodiscard]] Pixel at(int x, int y) const {
    const std::uint32_t p = raw(x, y);
    return Pixel{((p >> 16) & 0xff) / 255.0, ((p >> 8) & 0xff) / 255.0, (p & 0xff) / 255.0,
                 (p >> 24) / 255.0};
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  bool opaque_ = false;
};

// The share of the pixels taken by the most common colour.
double commonestColourShare(const Png& png) {
  std::unordered_map<std::uint32_t, int> counts;
  int best = 0;
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) best = std::max(best, ++counts[png.raw(x, y)]);
  }
  return static_cast<double>(best) / (png.width() * png.height());
}

std::string testName(const std::string& path) {
  std::string name;
  for (char c : fs::path(path).stem().string()) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

bool isBlack(Pixel p) { return p.a > 0.99 && p.luminance() < 0.02; }
bool isWhite(Pixel p) { return p.a > 0.99 && p.luminance() > 0.98; }

}  // namespace

TEST(AppImageNames, EachNameTheScreensUseIsAFileOfItsFamilysSize) {
  for (std::string_view name : kAppImageNames) {
    SCOPED_TRACE(std::string(name));
    const ImageFamily* family = findFamily(familyStem(name));
    ASSERT_NE(family, nullptr) << "no drawing is listed for this name";
    const int scale = name.ends_with("@2.png") ? 2 : 1;
    const Png png(kResources / name);
    ASSERT_TRUE(png.ok()) << "missing or not a PNG";
    EXPECT_EQ(png.width(), pixels(family->width, scale));
    EXPECT_EQ(png.height(), pixels(family->height, scale));
  }
}

class ImageFileTest : public testing::TestWithParam<ImageFile> {};

TEST_P(ImageFileTest, IsAPngOfItsPixelSizeAndNotBlank) {
  const ImageFile& file = GetParam();
  const Png png(kResources / file.path);
  ASSERT_TRUE(png.ok()) << file.path << " is missing or not a PNG";
  ASSERT_EQ(png.width(), file.pixelWidth);
  ASSERT_EQ(png.height(), file.pixelHeight);
  EXPECT_LT(commonestColourShare(png), file.family->kind == ImageKind::Mask ? 1.0 : 0.99)
      << "one colour covers nearly all of " << file.path;
}

class MaskFileTest : public testing::TestWithParam<ImageFile> {};

TEST_P(MaskFileTest, IsBlackAroundAWhiteRegionOfTheMaskedSize) {
  const ImageFile& file = GetParam();
  const Png png(kResources / file.path);
  ASSERT_TRUE(png.ok());
  const int border = pixels(kMaskBorder, file.scale);
  ASSERT_GE(border, 3);
  const int w = png.width(), h = png.height();
  int strayInBorder = 0, strayInRegion = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool inBorder = x < border || y < border || x >= w - border || y >= h - border;
      const Pixel p = png.at(x, y);
      if (inBorder) {
        strayInBorder += isBlack(p) ? 0 : 1;
      } else {
        strayInRegion += isWhite(p) ? 0 : 1;
      }
    }
  }
  EXPECT_EQ(strayInBorder, 0) << "the border must be black all round";
  EXPECT_EQ(strayInRegion, 0) << "the region must be white throughout";
  // The white region is exactly the view it masks: the phone's content area below the title bar,
  // or the tablet Preferences panel's scroll view.
  const std::string_view stem = file.family->stem;
  const int regionW = stem == "brevioMask" ? 320 : 224;
  const int regionH = stem == "brevioMask" ? 358 : 248;
  EXPECT_EQ(w - 2 * border, regionW * file.scale);
  EXPECT_EQ(h - 2 * border, regionH * file.scale);
}

std::vector<ImageFile> maskFiles() {
  std::vector<ImageFile> masks = imageFiles();
  std::erase_if(masks, [](const ImageFile& f) { return f.family->kind != ImageKind::Mask; });
  return masks;
}

std::string paramName(const testing::TestParamInfo<ImageFile>& p) { return testName(p.param.path); }

INSTANTIATE_TEST_SUITE_P(AllImages, ImageFileTest, testing::ValuesIn(imageFiles()), paramName);
INSTANTIATE_TEST_SUITE_P(Masks, MaskFileTest, testing::ValuesIn(maskFiles()), paramName);

// The mean difference between two same-sized images over the pixels that either paints, per
// channel, 0..1. Transparent surroundings do not water it down.
double meanDifference(const Png& a, const Png& b) {
  double sum = 0;
  int painted = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Pixel p = a.at(x, y), q = b.at(x, y);
      if (p.a == 0 && q.a == 0) continue;
      ++painted;
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
  }
  return painted == 0 ? 0 : sum / (4.0 * painted);
}

TEST(PressedImages, LookDifferentFromTheirNormalImage) {
  struct Pair {
    const char* normal;
    const char* pressed;
  };
  const Pair pairs[] = {
      {"backBtn", "backBtn-hit"},
      {"monthBtn", "monthBtn-hit"},
      {"mapBtn", "mapBtn-hit"},
      {"listBtn", "listBtn-hit"},
      {"editBtn", "editBtn-hit"},
      {"doneBtn", "doneBtn-hit"},
      {"reload", "reload-hit"},
      {"reload-iPad", "reload-hit"},
      {"monthPrev", "monthPrev-hit"},
      {"monthNext", "monthNext-hit"},
      {"greyBtn", "greyBtn-hit"},
      {"velmoraBlank", "velmoraBlank-hit"},
      {"velmoraCats", "velmoraCats-hit"},
      {"addPostBtn-iPad", "addPostBtnHit-iPad"},
      {"tabicon4New-iPad", "tabicon4NewHit-iPad"},
      {"tabIcon1-iPad", "tabIcon1Hit-iPad"},
      // Tabs: the plain icon and the selected one.
      {"tabIcon11", "tabIcon1"},
      {"tabIcon22", "tabIcon2"},
      {"tabIcon32", "tabIcon3"},
      {"tabicon4New", "tabicon4NewHit"},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.pressed);
    const Png normal(kResources / imagePath(pair.normal, 2));
    const Png pressed(kResources / imagePath(pair.pressed, 2));
    ASSERT_TRUE(normal.ok() && pressed.ok());
    ASSERT_EQ(normal.width(), pressed.width());
    ASSERT_EQ(normal.height(), pressed.height());
    EXPECT_GT(meanDifference(normal, pressed), 0.05);
  }
}

TEST(Stars, TheFavouriteStarIsFilledAndTheOtherIsNot) {
  const Png filled(kResources / "images/star.png");
  const Png empty(kResources / "images/star2.png");
  ASSERT_TRUE(filled.ok() && empty.ok());
  const Pixel f = filled.at(filled.width() / 2, filled.height() / 2);
  const Pixel e = empty.at(empty.width() / 2, empty.height() / 2);
  EXPECT_GT(f.a, 0.99);
  EXPECT_GT(f.r - f.b, 0.4) << "the favourite's star is gold at its heart";
  EXPECT_LT(std::abs(e.r - e.b), 0.1) << "the other star has no colour inside";
}

TEST(LaunchImages, AreFullScreenPicturesOfTheirSize) {
  for (const LaunchImage& image : kLaunchImages) {
    SCOPED_TRACE(std::string(image.file));
    const Png png(kResources / image.file);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), image.width);
    EXPECT_EQ(png.height(), image.height);
    EXPECT_LT(commonestColourShare(png), 0.5);
    EXPECT_GT(png.at(0, 0).a, 0.99) << "a launch image covers the whole screen";
  }
}

namespace {

std::uint32_t le32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

}  // namespace

TEST(TapSound, IsAShortAudibleMonoPcmWav) {
  std::ifstream in(kResources / kTapSoundFile, std::ios::binary);
  ASSERT_TRUE(in) << "tapsound.wav is missing";
  const std::vector<unsigned char> d{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(d.size(), 44u);
  EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
  EXPECT_EQ(le32(d, 4), d.size() - 8);
  EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le32(d, 16), 16u);
  EXPECT_EQ(le16(d, 20), 1) << "PCM";
  EXPECT_EQ(le16(d, 22), 1) << "mono";
  EXPECT_EQ(le32(d, 24), 44100u);
  EXPECT_EQ(le32(d, 28), 44100u * 2);
  EXPECT_EQ(le16(d, 32), 2);
  EXPECT_EQ(le16(d, 34), 16);
  ASSERT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data");
  const std::uint32_t bytes = le32(d, 40);
  ASSERT_EQ(bytes, d.size() - 44);
  const std::size_t n = bytes / 2;
  const double ms = 1000.0 * static_cast<double>(n) / 44100;
  EXPECT_GT(ms, 30);
  EXPECT_LT(ms, 120);
  int peak = 0;
  for (std::size_t i = 0; i < n; ++i) {
    peak =
        std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le16(d, 44 + 2 * i)))));
  }
  EXPECT_GT(peak, 3000) << "the click must be heard";
  EXPECT_LT(peak, 32767) << "and not clip";
  const auto last = static_cast<std::int16_t>(le16(d, 44 + 2 * (n - 1)));
  EXPECT_LT(std::abs(static_cast<int>(last)), 200) << "it ends at rest, without a pop";
}
