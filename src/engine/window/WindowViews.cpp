#include "engine/window/WindowViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <variant>

#include "engine/render/CairoText.h"
#include "engine/render/MapDrawing.h"

namespace engine {

WindowViews::WindowViews(std::filesystem::path dataFolder, std::ostream* warnings)
    : atlas_(std::move(dataFolder), warnings) {}

void WindowViews::draw(cairo_t* cr, const NativeView& view) {
  if (view.kind == NativeViewKind::Web) {
    drawWeb(cr, view);
  } else {
    drawMap(cr, view, atlas_);
  }
}

void WindowViews::drawWeb(cairo_t* cr, const NativeView& v) {
  const Bounds& b = v.bounds;
  cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  const double wrap = std::max(10.0, b.width() - 20);
  // The address as a link at the top.
  const TextStyle link{"HelveticaNeue", 12, Color{0.1, 0.3, 0.8, 1}, TextAlign::Center, wrap};
  double lw = 0, lh = 0;
  measureText(v.url, link, &lw, &lh);
  drawTextAt(cr, v.url, link, b.xMin + 10, b.yMin + 12);
  // The notes in the middle, one under the other.
  const TextStyle note{"HelveticaNeue-Bold", 13, Color{0.25, 0.25, 0.25, 1}, TextAlign::Center,
                       wrap};
  double total = 0;
  std::vector<double> heights;
  for (const std::string& line : v.notes) {
    double w = 0, h = 0;
    measureText(line, note, &w, &h);
    heights.push_back(h);
    total += h;
  }
  double y = (b.yMin + b.yMax - total) / 2;
  for (std::size_t i = 0; i < v.notes.size(); ++i) {
    drawTextAt(cr, v.notes[i], note, b.xMin + 10, y);
    y += heights[i];
  }
  const TextStyle hint{"HelveticaNeue", 11, Color{0.45, 0.45, 0.45, 1}, TextAlign::Center, wrap};
  const std::string text = "Click to open the page in your web browser";
  double hw = 0, hh = 0;
  measureText(text, hint, &hw, &hh);
  drawTextAt(cr, text, hint, b.xMin + 10, std::max(b.yMin + 16 + lh, b.yMax - hh - 10));
}

WindowViews::Click WindowViews::click(const NativeView& v, double x, double y) {
  (void)x;
  (void)y;
  Click c;
  if (v.kind == NativeViewKind::Web) c.openUrl = v.url;
  return c;
}

}  // namespace engine
