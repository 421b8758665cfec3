// The scaled copies the painter draws images from: each is the image resampled with a good
// filter to the size it is drawn at, and an image drawn at its own size is shared, not copied,
// with the very same pixels.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/render/OpaqueInterior.h"
#include "engine/render/ScaledImageCache.h"
#include "support/SurfacePixels.h"

namespace {

// A picture with an opaque gradient, a translucent disc and (in ARGB32) a transparent corner.
cairo_surface_t* picture(cairo_format_t format, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(format, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.9, 0.2, 0.1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.3, 0.8);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 0, 0.5);
  cairo_arc(cr, w / 2.0, h / 2.0, w / 3.0, 0, 6.3);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 0, 0, w / 4.0, h / 4.0);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// What a copy is by definition: the source painted scaled onto a surface of the size.
cairo_surface_t* resampled(cairo_surface_t* source, int w, int h) {
  cairo_surface_t* out = cairo_image_surface_create(cairo_image_surface_get_format(source), w, h);
  cairo_t* cr = cairo_create(out);
  cairo_scale(cr, static_cast<double>(w) / cairo_image_surface_get_width(source),
              static_cast<double>(h) / cairo_image_surface_get_height(source));
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

using testsupport::differingPixels;

bool sameRects(const std::vector<cairo_rectangle_int_t>& a,
               const std::vector<cairo_rectangle_int_t>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) return false;
  }
  return true;
}

TEST(ScaledImageCache, EachCopyIsTheImageResampledAndAtItsOwnSizeTheImageItself) {
  struct Case {
    const char* name;
    cairo_format_t format;
    int w, h;     // drawn at
    bool shared;  // the source itself
  };
  const Case cases[] = {
      {"ARGB32 at its own size", CAIRO_FORMAT_ARGB32, 64, 48, true},
      {"RGB24 at its own size", CAIRO_FORMAT_RGB24, 64, 48, true},
      {"ARGB32 at half size", CAIRO_FORMAT_ARGB32, 32, 24, false},
      {"ARGB32 at twice its size", CAIRO_FORMAT_ARGB32, 128, 96, false},
      {"RGB24 at its width, another height", CAIRO_FORMAT_RGB24, 64, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScaledImageCache cache;
    cairo_surface_t* source = picture(c.format, 64, 48);
    cairo_surface_t* expected = resampled(source, c.w, c.h);
    const engine::ScaledImage* copy = cache.scaled(source, c.w, c.h);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->surface == source, c.shared);
    // The image's owner lets go of it: a shared copy still holds its pixels.
    cairo_surface_destroy(source);
    EXPECT_EQ(differingPixels(copy->surface, expected), 0);
    EXPECT_TRUE(sameRects(copy->opaque, engine::opaqueInterior(expected)));
    cairo_surface_destroy(expected);
  }
}

TEST(ScaledImageCache, ASharedImageOutlivesItsOwnerUntilItIsLetGo) {
  engine::ScaledImageCache cache;
  cairo_surface_t* source = picture(CAIRO_FORMAT_ARGB32, 40, 30);
  cairo_surface_t* expected = resampled(source, 40, 30);
  const engine::ScaledImage* first = cache.scaled(source, 40, 30);
  ASSERT_NE(first, nullptr);
  // Asked again in a later frame, the same entry answers.
  cache.endFrame();
  EXPECT_EQ(cache.scaled(source, 40, 30), first);
  cairo_surface_destroy(source);
  EXPECT_EQ(differingPixels(first->surface, expected), 0);
  // Unused for longer than copies are kept, it is let go with the cache's reference.
  for (std::uint64_t i = 0; i <= engine::ScaledImageCache::kFramesKept + 1; ++i) cache.endFrame();
  cairo_surface_destroy(expected);
}

}  // namespace
