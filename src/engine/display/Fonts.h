#pragma once
// A private font setup: the font names apps use (Helvetica Neue, Arial) map to installed free
// fonts of the same metrics, loaded from known files, so text measures and looks the same on
// every machine whatever the system's own font configuration holds.

#include <pango/pango.h>

#include <string>

#include "engine/display/Text.h"

namespace engine {

class Fonts {
 public:
  // The process-wide setup, made on first use.
  static Fonts& instance();

  // A Pango layout for the text and style, in points (1 point = 1 Pango unit of 1024), laid out
  // with the same options as measure(). Paint it as it is, under the cairo matrix of the
  // screen: pango_cairo_update_layout would lay it out again for that matrix (and change the
  // shared context), so that a stretched screen shows it wider or narrower than it measured.
  // The caller owns the result (g_object_unref).
  [[nodiscard]] PangoLayout* layout(const std::string& text, const TextStyle& style) const;
  // Width and height of the laid out text in points.
  void measure(const std::string& text, const TextStyle& style, double* w, double* h) const;

  // The family and weight an app font name maps to.
  static void describe(const std::string& appFont, std::string* family, bool* bold);
  [[nodiscard]] PangoFontMap* fontMap() const { return map_; }
  [[nodiscard]] bool usingPrivateFonts() const { return private_; }

 private:
  Fonts();
  PangoFontMap* map_ = nullptr;
  PangoContext* context_ = nullptr;
  bool private_ = false;
};

}  // namespace engine
