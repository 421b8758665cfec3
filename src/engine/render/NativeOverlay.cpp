#include "engine/render/NativeOverlay.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Fonts.h"
#include "engine/geo/MapProjection.h"
#include "engine/render/CairoText.h"
#include "engine/render/MapDrawing.h"

#include <cstdio>

namespace engine {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kPad = 16;
constexpr double kButtonHeight = 44;
constexpr double kStatusHeight = kStatusBarHeight;

const TextStyle& titleStyle() {
  static const TextStyle s{"HelveticaNeue-Bold", 17, Color{0, 0, 0, 1}, TextAlign::Center,
                           kBoxWidth - 2 * kPad};
  return s;
}
const TextStyle& messageStyle() {
  static const TextStyle s{"HelveticaNeue", 14, Color{0, 0, 0, 1}, TextAlign::Center,
                           kBoxWidth - 2 * kPad};
  return s;
}

void showText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
              const Color& c) {
  // Painted as measured, whatever the screen's scale (see Fonts::layout).
  PangoLayout* layout = Fonts::instance().layout(text, style);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

Transform squarePoints(const ContentMetrics& m) {
  const double f = std::min(m.pixelsPerPointX, m.pixelsPerPointY);
  if (f <= 0) return {};
  return {f / m.pixelsPerPointX, f / m.pixelsPerPointY, 0, 0};
}

Bounds inSquarePoints(const ContentMetrics& m, const Bounds& contentScreen) {
  const Transform t = squarePoints(m);
  return {t.unmapX(contentScreen.xMin), t.unmapY(contentScreen.yMin), t.unmapX(contentScreen.xMax),
          t.unmapY(contentScreen.yMax)};
}

AlertLayout layoutAlert(const Alert& alert, const Bounds& screen) {
  double tw = 0, th = 0, mw = 0, mh = 0;
  Fonts::instance().measure(alert.title, titleStyle(), &tw, &th);
  if (!alert.message.empty()) Fonts::instance().measure(alert.message, messageStyle(), &mw, &mh);
  // An alert without buttons still gets the platform's one default button.
  const std::size_t n = std::max<std::size_t>(alert.buttons.size(), 1);
  const bool sideBySide = n == 2;
  const double buttonsH = sideBySide ? kButtonHeight : kButtonHeight * static_cast<double>(n);
  const double h = kPad + th + (mh > 0 ? 6 + mh : 0) + kPad + buttonsH;
  const double cx = (screen.xMin + screen.xMax) / 2, cy = (screen.yMin + screen.yMax) / 2;
  AlertLayout l;
  l.box = {cx - kBoxWidth / 2, cy - h / 2, cx + kBoxWidth / 2, cy + h / 2};
  l.title = {l.box.xMin + kPad, l.box.yMin + kPad, l.box.xMax - kPad, l.box.yMin + kPad + th};
  l.message = {l.title.xMin, l.title.yMax + 6, l.title.xMax, l.title.yMax + 6 + mh};
  const double top = l.box.yMax - buttonsH;
  for (std::size_t i = 0; i < n; ++i) {
    if (sideBySide) {
      const double w = kBoxWidth / 2;
      const double x0 = l.box.xMin + w * static_cast<double>(i);
      l.buttons.push_back({x0, top, x0 + w, l.box.yMax});
    } else {
      const double y0 = top + kButtonHeight * static_cast<double>(i);
      l.buttons.push_back({l.box.xMin, y0, l.box.xMax, y0 + kButtonHeight});
    }
  }
  return l;
}

int alertButtonAt(const AlertLayout& layout, double x, double y) {
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].contains(x, y)) return static_cast<int>(i);
  }
  return -1;
}

void drawAlert(cairo_t* cr, const Alert& alert, const AlertLayout& l, const Bounds& screen,
               int pressed) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_rectangle(cr, screen.xMin, screen.yMin, screen.width(), screen.height());
  cairo_fill(cr);
  roundedRectPath(cr, l.box, 10);
  cairo_set_source_rgba(cr, 0.96, 0.96, 0.97, 0.98);
  cairo_fill(cr);
  showText(cr, alert.title, titleStyle(), l.title.xMin, l.title.yMin, Color{0, 0, 0, 1});
  if (!alert.message.empty()) {
    showText(cr, alert.message, messageStyle(), l.message.xMin, l.message.yMin,
             Color{0.1, 0.1, 0.1, 1});
  }
  const TextStyle buttonStyle{"HelveticaNeue", 17, Color{0, 0.48, 1, 1}, TextAlign::Center, 0};
  for (std::size_t i = 0; i < l.buttons.size(); ++i) {
    const Bounds& b = l.buttons[i];
    if (static_cast<int>(i) == pressed) {
      cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
      cairo_set_source_rgba(cr, 0.85, 0.85, 0.87, 1);
      cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 0.75, 0.75, 0.78, 1);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, b.xMin, b.yMin);
    cairo_line_to(cr, b.xMax, b.yMin);
    if (i > 0 && l.buttons[i - 1].yMin == b.yMin) {
      cairo_move_to(cr, b.xMin, b.yMin);
      cairo_line_to(cr, b.xMin, b.yMax);
    }
    cairo_stroke(cr);
    const std::string label = i < alert.buttons.size() ? alert.buttons[i] : "OK";
    double w = 0, h = 0;
    Fonts::instance().measure(label, buttonStyle, &w, &h);
    showText(cr, label, buttonStyle, (b.xMin + b.xMax - w) / 2, (b.yMin + b.yMax - h) / 2,
             buttonStyle.color);
  }
  cairo_restore(cr);
}

void drawStatusBar(cairo_t* cr, StatusBar mode, const Bounds& screen, const std::string& clock) {
  if (mode == StatusBar::Hidden) return;
  const bool dark = mode != StatusBar::Default;
  const Color ink = dark ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  cairo_save(cr);
  cairo_rectangle(cr, screen.xMin, screen.yMin, screen.width(), kStatusHeight);
  if (mode == StatusBar::Translucent) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  } else if (dark) {
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
  } else {
    cairo_set_source_rgba(cr, 0.85, 0.86, 0.88, 1);
  }
  cairo_fill(cr);
  const TextStyle style{"HelveticaNeue-Bold", 12, ink, TextAlign::Left, 0};
  double w = 0, h = 0;
  Fonts::instance().measure(clock, style, &w, &h);
  const double cx = (screen.xMin + screen.xMax) / 2;
  showText(cr, clock, style, cx - w / 2, screen.yMin + (kStatusHeight - h) / 2, ink);
  showText(cr, "Brevio", TextStyle{"HelveticaNeue", 12, ink}, screen.xMin + 6,
           screen.yMin + (kStatusHeight - h) / 2, ink);
  // The battery.
  cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 1);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, screen.xMax - 30, screen.yMin + 6, 22, 9);
  cairo_stroke(cr);
  cairo_rectangle(cr, screen.xMax - 28, screen.yMin + 8, 16, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, screen.xMax - 8, screen.yMin + 9, 2, 3);
  cairo_fill(cr);
  cairo_restore(cr);
}

Bounds activityIndicatorBox(const Bounds& screen) {
  const double cx = (screen.xMin + screen.xMax) / 2, cy = (screen.yMin + screen.yMax) / 2;
  return {cx - 40, cy - 40, cx + 40, cy + 40};
}

void drawActivityIndicator(cairo_t* cr, const Bounds& screen, long long ms) {
  const double cx = (screen.xMin + screen.xMax) / 2, cy = (screen.yMin + screen.yMax) / 2;
  cairo_save(cr);
  roundedRectPath(cr, activityIndicatorBox(screen), 10);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_fill(cr);
  constexpr int kSpokes = 12;
  const int lead = static_cast<int>((ms / 83) % kSpokes);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < kSpokes; ++i) {
    const double a = 2 * M_PI * i / kSpokes;
    const int age = (lead - i + kSpokes) % kSpokes;
    cairo_set_source_rgba(cr, 1, 1, 1, 1.0 - age / static_cast<double>(kSpokes) * 0.85);
    cairo_move_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
    cairo_line_to(cr, cx + 17 * std::cos(a), cy + 17 * std::sin(a));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

namespace {

void drawWebStandIn(cairo_t* cr, const NativeView& v) {
  const Bounds& b = v.bounds;
  cairo_rectangle(cr, b.xMin, b.yMin, b.width(), b.height());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  const TextStyle style{"HelveticaNeue", 12, Color{0.2, 0.3, 0.55, 1}, TextAlign::Center,
                        std::max(10.0, b.width() - 20)};
  drawTextAt(cr, v.url, style, b.xMin + 10, b.yMin + 12);
}

}  // namespace

void drawNativeViewStandIn(cairo_t* cr, const NativeView& view) {
  if (view.kind == NativeViewKind::Web) {
    drawWebStandIn(cr, view);
  } else {
    drawMap(cr, view, ShoreAtlas::shared());
  }
}

void drawNativeViews(cairo_t* cr, const Native& native, const NativeViewDrawer& draw) {
  for (const NativeView& v : native.views()) {
    if (v.alpha <= 0 || v.bounds.empty()) continue;
    cairo_save(cr);
    cairo_rectangle(cr, v.bounds.xMin, v.bounds.yMin, v.bounds.width(), v.bounds.height());
    cairo_clip(cr);
    cairo_push_group(cr);
    if (draw) {
      draw(cr, v);
    } else {
      drawNativeViewStandIn(cr, v);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, v.alpha);
    cairo_restore(cr);
  }
}

}  // namespace engine
