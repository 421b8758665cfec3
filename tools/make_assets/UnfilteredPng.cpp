/*
 * Turns an opaque cairo image surface into an RGB PNG whose rows carry no filter. The surface is
 * first checked and copied into packed RGB bytes, so an unsuitable one is refused before a file is
 * opened. The bytes are then compressed into a ".part" file beside the target, which is renamed
 * over it only after both the writing and the closing have succeeded.
 */
#include "UnfilteredPng.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

namespace brevio::assets {

namespace {

// The surface as rows of RGB bytes; empty when a pixel is not wholly opaque.
std::vector<png_byte> opaqueRgb(cairo_surface_t* surface, int w, int h) {
  // Drawing still pending in cairo must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<png_byte> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  png_byte* out = rgb.data();
  for (int y = 0; y < h; ++y) {
    // Rows start a stride apart, which may be more than w * 4 bytes.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      // RGB24 leaves the top byte undefined, so only ARGB32 is tested. ARGB32 colours are
      // premultiplied, but at alpha 255 they equal the plain colours and can be copied as they
      // are.
      if (format == CAIRO_FORMAT_ARGB32 && (p >> 24) != 0xff) return {};
      *out++ = static_cast<png_byte>(p >> 16);
      *out++ = static_cast<png_byte>(p >> 8);
      *out++ = static_cast<png_byte>(p);
    }
  }
  return rgb;
}

bool writeRows(std::FILE* f, const std::vector<png_byte>& rgb, int w, int h) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    // Rows are packed without padding: at w = 100, row 2 starts at byte 600. The const_cast only
    // suits libpng's pointer type.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(rgb.data()) + static_cast<std::size_t>(y) * w * 3;
  }
  // libpng reports errors by longjmp; everything with a destructor lives outside it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Filter and compression level have to be set before the first row is written.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writeUnfilteredPng(cairo_surface_t* surface, const std::filesystem::path& file) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  if (w <= 0 || h <= 0) return false;
  const std::vector<png_byte> rgb = opaqueRgb(surface, w, h);
  if (rgb.empty()) return false;
  std::filesystem::path tmp = file;
  tmp += ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = writeRows(f, rgb, w, h);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!written || !closed) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The temporary file is in the target's own folder, so the rename needs no copy and replaces an
  // older file whole.
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

}  // namespace brevio::assets
