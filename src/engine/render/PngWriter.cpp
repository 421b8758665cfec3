#include "engine/render/PngWriter.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/files/Files.h"

namespace engine {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

}  // namespace

std::optional<std::string> encodePngFast(cairo_surface_t* surface) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return std::nullopt;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const bool alpha = format == CAIRO_FORMAT_ARGB32;

  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(w) * (alpha ? 4 : 3));
  // libpng reports errors by longjmp; nothing with a destructor is created below this point
  // except `row` and `out`, which live outside it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    png_byte* d = row.data();
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      std::uint32_t a = alpha ? (p >> 24) & 0xff : 255;
      std::uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (alpha && a != 0 && a != 255) {  // Cairo keeps colours premultiplied
        r = r * 255 / a;
        g = g * 255 / a;
        b = b * 255 / a;
      }
      *d++ = static_cast<png_byte>(r);
      *d++ = static_cast<png_byte>(g);
      *d++ = static_cast<png_byte>(b);
      if (alpha) *d++ = static_cast<png_byte>(a);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool writePngFast(cairo_surface_t* surface, const std::filesystem::path& file,
                  std::string* why) {
  const std::optional<std::string> bytes = encodePngFast(surface);
  if (!bytes) {
    if (why) *why = "the screen cannot be encoded as PNG";
    return false;
  }
  // A screenshot is worth no flush to disk: it must only never be seen half written.
  const std::optional<std::string> failure = Files::writeOutput(file, *bytes, /*durable=*/false);
  if (failure && why) *why = *failure;
  return !failure;
}

}  // namespace engine
