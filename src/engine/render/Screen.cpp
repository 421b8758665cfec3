#include "engine/render/Screen.h"

#include "engine/render/NativeOverlay.h"
#include "engine/render/PngWriter.h"

namespace engine {

Bounds screenBounds(const ContentMetrics& m) {
  return {m.screenOriginX(), m.screenOriginY(), m.screenOriginX() + m.actualContentWidth(),
          m.screenOriginY() + m.actualContentHeight()};
}

void paintScreen(cairo_t* cr, Painter& painter, const Native& native, Ms now,
                 const std::string& clock, int pressedButton, const NativeViewDrawer& drawView) {
  painter.paint(cr);
  const ContentMetrics& m = painter.metrics();
  cairo_save(cr);
  cairo_translate(cr, m.offsetX, m.offsetY);
  cairo_scale(cr, m.pixelsPerPointX, m.pixelsPerPointY);
  const Bounds s = screenBounds(m);
  drawNativeViews(cr, native, drawView);
  drawStatusBar(cr, native.statusBar(), s, clock);
  if (native.activityIndicator()) drawActivityIndicator(cr, s, now.count());
  if (const Alert* top = native.topAlert()) {
    drawAlert(cr, *top, layoutAlert(*top, s), s, pressedButton);
  }
  cairo_restore(cr);
}

bool writeScreenPng(Painter& painter, const Native& native, Ms now,
                    const std::filesystem::path& file) {
  const ContentMetrics& m = painter.metrics();
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_t* cr = cairo_create(surface);
  paintScreen(cr, painter, native, now, kHeadlessClock);
  cairo_destroy(cr);
  const bool ok = writePngFast(surface, file);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace engine
