#pragma once
// Small drawing helpers over Cairo and Pango shared by every drawing of the asset tool. All
// drawings work in points; the caller scales the context to the file's pixel density.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace brevio::assets {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional opacity.
[[nodiscard]] Rgb hex(std::uint32_t rgb, double alpha = 1);
// The colour scaled towards black (f < 1) or white (f > 1, mixing the rest with white).
[[nodiscard]] Rgb shade(Rgb c, double f);

// The product's colours.
namespace palette {
inline const Rgb kBarTop = hex(0x3C74BC);
inline const Rgb kBarBottom = hex(0x17406F);
inline const Rgb kBarBorder = hex(0x0F2B52);
inline const Rgb kBlue = hex(0x1F4E8C);
inline const Rgb kTitleBlue{1 / 255.0, 123 / 255.0, 193 / 255.0, 1};
inline const Rgb kDoneTop = hex(0x5A9CF2);
inline const Rgb kDoneBottom = hex(0x1E62C4);
inline const Rgb kRowBorder = hex(0xB4B8BF);
inline const Rgb kSeparator = hex(0xD5D8DD);
inline const Rgb kGold = hex(0xF5B800);
}  // namespace palette

void setColor(cairo_t* cr, Rgb c);

// Path of a rectangle with its own radius at each corner (top-left, top-right, bottom-right,
// bottom-left).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double tl, double tr,
                 double br, double bl);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path (keeping it) with a vertical gradient between y0 and y1.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1);

// The glassy highlight of a bar button: a white sheen over the upper half of the current path,
// which is kept.
void gloss(cairo_t* cr, double y0, double y1, double strength = 1);

// Clips to the current path and runs `paint` on an empty path; afterwards the clip is gone and
// the current path is as it was, so the caller can still stroke it.
template <typename Paint>
void insidePath(cairo_t* cr, Paint paint) {
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_save(cr);
  cairo_clip(cr);
  paint();
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

// A soft drop shadow for a rounded box: stacked rings fading outwards.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha);

struct TextStyle {
  double size = 13;  // points
  bool bold = true;
  Rgb color{1, 1, 1, 1};
  // An optional offset copy behind the text (the embossed look of bar buttons).
  double shadowDy = 0;
  Rgb shadow{0, 0, 0, 0.45};
};

// Draws one line of text centred on (cx, cy) in the product's sans serif face.
void drawCentredText(cairo_t* cr, const std::string& text, double cx, double cy,
                     const TextStyle& style);

// Writes the surface as a PNG, replacing `file` in one step so readers never see half a file.
[[nodiscard]] bool writePng(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace brevio::assets
