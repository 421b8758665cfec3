#include "engine/window/WindowViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <variant>

#include "engine/geo/MapProjection.h"
#include "engine/render/CairoText.h"
#include "engine/render/MapDrawing.h"

namespace engine {

namespace {

// The finest data worth reading for a map that shows `degrees` across: finer files hold more
// points than such a map has pixels.
CoastResolution resolutionFor(double degrees) {
  if (degrees > 30) return CoastResolution::Crude;
  if (degrees > 6) return CoastResolution::Low;
  return CoastResolution::Intermediate;
}

bool sameBox(const GeoBox& a, const GeoBox& b) {
  return a.south == b.south && a.west == b.west && a.north == b.north && a.east == b.east;
}

}  // namespace

WindowViews::WindowViews(std::filesystem::path coastFolder, std::ostream* warnings)
    : coastFolder_(std::move(coastFolder)), warnings_(warnings ? warnings : &std::cerr) {}

void WindowViews::draw(cairo_t* cr, const NativeView& view) {
  if (view.kind == NativeViewKind::Web) {
    drawWeb(cr, view);
  } else {
    drawMap(cr, view);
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

const Coastline* WindowViews::coastline(CoastResolution resolution) {
  auto it = coasts_.find(resolution);
  if (it == coasts_.end()) {
    auto opened = Coastline::open(gshhgFile(coastFolder_, resolution));
    if (auto* why = std::get_if<std::string>(&opened)) {
      if (!warned_) {
        *warnings_ << "window: no coastline data (" << *why
                   << "); maps are drawn as a plain grid (Debian package gmt-gshhg-low)\n";
        warned_ = true;
      }
      it = coasts_.emplace(resolution, std::nullopt).first;
    } else {
      it = coasts_.emplace(resolution, std::move(std::get<Coastline>(opened))).first;
    }
  }
  return it->second ? &*it->second : nullptr;
}

const std::vector<CoastLine>& WindowViews::linesFor(const GeoBox& box, CoastResolution resolution,
                                                    const Coastline& coast) {
  if (!cache_.valid || cache_.resolution != resolution || !sameBox(cache_.box, box)) {
    cache_.lines = coast.linesIn(box);
    cache_.box = box;
    cache_.resolution = resolution;
    cache_.valid = true;
  }
  return cache_.lines;
}

void WindowViews::drawMap(cairo_t* cr, const NativeView& v) {
  const MapProjection projection(v.region, v.bounds);
  GeoBox box = projection.shownBox();
  const double across =
      std::max(box.north - box.south,
               (box.east - box.west) * std::cos(v.region.centre.latitude * M_PI / 180));
  const CoastResolution resolution = resolutionFor(across);
  const Coastline* coast = coastline(resolution);
  drawMapGrid(cr, v, projection, coast != nullptr);
  if (coast) {
    // A little beyond the edges, so lines leave the view instead of stopping at its border.
    const double margin = (box.north - box.south) * 0.05;
    box = {std::max(-90.0, box.south - margin), box.west - margin,
           std::min(90.0, box.north + margin), box.east + margin};
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const CoastLine& line : linesFor(box, resolution, *coast)) {
      const bool shore = line.level == 1 || line.level >= 5;
      cairo_set_line_width(cr, shore ? 1.6 : 0.8);
      if (shore) {
        cairo_set_source_rgb(cr, 0.16, 0.34, 0.22);
      } else {
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.7);
      }
      bool first = true;
      for (const GeoPoint& p : line.points) {
        const ScreenPoint s = projection.toScreen(p);
        if (first) {
          cairo_move_to(cr, s.x, s.y);
        } else {
          cairo_line_to(cr, s.x, s.y);
        }
        first = false;
      }
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  drawMapPins(cr, v, projection);
  if (const auto chosen = chosenMarker(v.id)) drawMapCallout(cr, v, projection, *chosen);
  drawMapCaption(cr, v, coast ? "Coastline: GSHHG" : "No coastline data: plain grid");
}

WindowViews::Click WindowViews::click(const NativeView& v, double x, double y) {
  Click c;
  if (v.kind == NativeViewKind::Web) {
    c.openUrl = v.url;
    return c;
  }
  const auto pin = mapPinAt(v, MapProjection(v.region, v.bounds), x, y);
  const auto before = chosenMarker(v.id);
  if (pin) {
    chosen_[v.id] = *pin;
  } else {
    chosen_.erase(v.id);
  }
  c.redraw = before != pin;
  return c;
}

std::optional<std::size_t> WindowViews::chosenMarker(NativeViewId map) const {
  const auto it = chosen_.find(map);
  if (it == chosen_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
