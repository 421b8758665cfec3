#include "engine/render/Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/display/Fonts.h"
#include "engine/render/PngWriter.h"

namespace engine {

namespace {

void roundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

bool meets(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

void setColor(cairo_t* cr, const Color& c, double alpha = 1) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha);
}

}  // namespace

Painter::Painter(Display& display) : display_(display) {
  maskRect_ = [this](const Mask& m) { return rectangularMask(m); };
  imageCover_ = [this](const Image& i, const Transform& toDevice, FrameSurvey::ImageCoverage& out) {
    imageCover(i, toDevice, out);
  };
  walk_.maskRectangle = maskRect_;
  const auto& m = display_.metrics();
  setPixelSize(m.pixelWidth, m.pixelHeight);
}

void Painter::setPixelSize(int pixelWidth, int pixelHeight) {
  device_ = atPixelSize(display_.metrics(), pixelWidth, pixelHeight);
  const ContentMetrics& m = device_;
  toDevice_ = {m.pixelsPerPointX, m.pixelsPerPointY, m.offsetX, m.offsetY};
  walk_.toDevice = toDevice_;
  screen_ = {m.screenOriginX(), m.screenOriginY(), m.screenOriginX() + m.actualContentWidth(),
             m.screenOriginY() + m.actualContentHeight()};
  // What was painted before lies on other pixels.
  paintedOnce_ = false;
}

Painter::~Painter() {
  for (auto& [f, m] : masks_) {
    if (m.surface) cairo_surface_destroy(m.surface);
  }
}

void Painter::paint(cairo_t* cr) { paintParts(cr, nullptr, -1); }

void Painter::survey(FrameSurvey& into) {
  into.take(display_, device_, layouts_, glyphs_, maskRect_, imageCover_);
}

cairo_region_t* Painter::changedArea() { return changedArea(nullptr); }

cairo_region_t* Painter::changedArea(FrameSurvey::Shift* shift) {
  const auto& m = device_;
  if (shift) *shift = {};
  const cairo_rectangle_int_t all{0, 0, m.pixelWidth, m.pixelHeight};
  if (!paintedOnce_) return cairo_region_create_rectangle(&all);
  FrameSurvey now;
  survey(now);
  if (shift) *shift = now.shiftedSince(painted_, all);
  return now.changedSince(painted_);
}

void Painter::paint(cairo_t* cr, const cairo_region_t* area) {
  if (!area) {
    paintParts(cr, nullptr, -1);
    return;
  }
  // One rectangle at a time: through a clip of several, Cairo rasterises antialiased edges
  // its own way, a few levels off what a whole paint gives them.
  const int n = cairo_region_num_rectangles(area);
  std::vector<cairo_rectangle_int_t> parts(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) cairo_region_get_rectangle(area, i, &parts[std::size_t(i)]);
  paintParts(cr, parts.data(), n);
}

void Painter::paint(cairo_t* cr, const std::vector<cairo_rectangle_int_t>& boxes) {
  paintParts(cr, boxes.data(), static_cast<int>(boxes.size()));
}

void Painter::paintParts(cairo_t* cr, const cairo_rectangle_int_t* parts, int count) {
  drawn_ = 0;
  survey(next_);
  // The black ground only where no opaque rectangle will cover it.
  cairo_region_t* ground =
      skipHidden_ ? next_.uncovered(device_.pixelWidth, device_.pixelHeight) : nullptr;
  if (count < 0) {
    paintPart(cr, nullptr, ground);
  } else {
    for (int i = 0; i < count; ++i) paintPart(cr, &parts[i], ground);
  }
  if (ground) cairo_region_destroy(ground);
  scaled_.endFrame();
  layouts_.endFrame();
  glyphs_.endFrame();
  painted_.swap(next_);
  paintedOnce_ = true;
}

void Painter::paintPart(cairo_t* cr, const cairo_rectangle_int_t* part,
                        const cairo_region_t* ground) {
  const auto& m = device_;
  cairo_save(cr);
  Bounds cull = screen_;
  if (part) {
    const cairo_rectangle_int_t& e = *part;
    cairo_rectangle(cr, e.x, e.y, e.width, e.height);
    cairo_clip(cr);
    // Whatever lies outside the part costs nothing.
    cull = cull.intersected({(e.x - m.offsetX) / m.pixelsPerPointX,
                             (e.y - m.offsetY) / m.pixelsPerPointY,
                             (e.x + e.width - m.offsetX) / m.pixelsPerPointX,
                             (e.y + e.height - m.offsetY) / m.pixelsPerPointY});
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (ground) {
    cairo_region_t* shown = cairo_region_copy(ground);
    if (part) cairo_region_intersect_rectangle(shown, part);
    const int n = cairo_region_num_rectangles(shown);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(shown, i, &r);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_fill(cr);
    cairo_region_destroy(shown);
  } else {
    cairo_paint(cr);
  }
  if (!cull.empty()) {
    cairo_translate(cr, m.offsetX, m.offsetY);
    cairo_scale(cr, m.pixelsPerPointX, m.pixelsPerPointY);
    walk_.area = cull;
    part_ = part ? *part : cairo_rectangle_int_t{0, 0, m.pixelWidth, m.pixelHeight};
    // A part must not lose what reaches into it from past its bounds.
    walk_.reach = part ? next_.reach() : 0;
    cr_ = cr;
    walkVisible(*display_.stage(), walk_, *this);
    cr_ = nullptr;
  }
  cairo_restore(cr);
}

cairo_surface_t* Painter::paintToSurface() {
  const auto& m = device_;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.pixelWidth, m.pixelHeight);
  cairo_t* cr = cairo_create(s);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

bool Painter::writePng(const std::filesystem::path& file) {
  cairo_surface_t* s = paintToSurface();
  const bool ok = writePngFast(s, file);
  cairo_surface_destroy(s);
  return ok;
}

bool Painter::enter(const WalkStep& s) {
  const DisplayObject& o = s.o();
  if (skipHidden_ && o.kind() != ObjectKind::Group && next_.hidden(&o)) return false;
  cairo_t* cr = cr_;
  cairo_save(cr);
  cairo_translate(cr, o.x(), o.y());
  cairo_scale(cr, o.xScale(), o.yScale());
  if (o.clip()) clipToWholePixels(cr, *o.clip());
  if (s.maskRectangle) clipToWholePixels(cr, *s.maskRectangle);
  if (s.layered) cairo_push_group(cr);
  // Inside a layer, alpha is applied once when the layer is composited.
  const double inner = s.contentAlpha();
  switch (o.kind()) {
    case ObjectKind::Group:
      break;  // its children come next, inside this state
    case ObjectKind::Rect:
      if (const FrameSurvey::Pieces* p = skipHidden_ ? next_.shownPieces(&o) : nullptr) {
        if (p->solid && !p->fills.empty()) {
          // Whole pixels inside an opaque rectangle are its colour: filled as such.
          cairo_save(cr);
          cairo_identity_matrix(cr);
          for (const cairo_rectangle_int_t& f : p->fills) {
            if (meets(f, part_)) cairo_rectangle(cr, f.x, f.y, f.width, f.height);
          }
          setColor(cr, static_cast<const Rect&>(o).fill(), inner);
          cairo_fill(cr);
          cairo_restore(cr);
        }
        // Only around the part later opaque objects hide, one clip rectangle at a time.
        for (int k = 0; k < p->count; ++k) {
          const cairo_rectangle_int_t& piece = p->rects[static_cast<std::size_t>(k)];
          if (!meets(piece, part_)) continue;  // wholly outside the part: nothing to paint
          cairo_save(cr);
          cairo_matrix_t m;
          cairo_get_matrix(cr, &m);
          cairo_identity_matrix(cr);
          cairo_rectangle(cr, piece.x, piece.y, piece.width, piece.height);
          cairo_clip(cr);
          cairo_set_matrix(cr, &m);
          paintRect(cr, static_cast<const Rect&>(o), inner);
          cairo_restore(cr);
        }
      } else {
        paintRect(cr, static_cast<const Rect&>(o), inner);
      }
      ++drawn_;
      break;
    case ObjectKind::Image:
      paintImage(cr, static_cast<const Image&>(o), s.toDevice, wholePixelsIn(toDevice_.map(s.cull)),
                 inner);
      ++drawn_;
      break;
    case ObjectKind::Text:
      paintText(cr, static_cast<const Text&>(o), wholePixelsIn(toDevice_.map(s.cull)), inner);
      ++drawn_;
      break;
  }
  return true;
}

void Painter::leave(const WalkStep& s) {
  cairo_t* cr = cr_;
  if (s.layered) {
    cairo_pop_group_to_source(cr);
    if (s.imageMask()) {
      // The mask is drawn through the alpha too.
      cairo_push_group(cr);
      cairo_paint_with_alpha(cr, s.alpha);
      cairo_pattern_t* content = cairo_pop_group(cr);
      cairo_set_source(cr, content);
      applyMask(cr, *s.o().mask());
      cairo_pattern_destroy(content);
    } else {
      cairo_paint_with_alpha(cr, s.alpha);
    }
  }
  cairo_restore(cr);
}

void Painter::clipToWholePixels(cairo_t* cr, const Bounds& b) {
  double x0 = b.xMin, y0 = b.yMin, x1 = b.xMax, y1 = b.yMax;
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  const auto edge = [](double v) { return std::floor(v + 0.5); };
  x0 = edge(x0);
  y0 = edge(y0);
  x1 = edge(x1);
  y1 = edge(y1);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

void Painter::paintRect(cairo_t* cr, const Rect& r, double alpha) {
  const Bounds b = r.localBounds();
  roundedPath(cr, b.xMin, b.yMin, b.width(), b.height(), r.cornerRadius());
  if (r.gradientBottom()) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, b.yMin, 0, b.yMax);
    cairo_pattern_add_color_stop_rgba(g, 0, r.fill().r, r.fill().g, r.fill().b, r.fill().a * alpha);
    const Color& e = *r.gradientBottom();
    cairo_pattern_add_color_stop_rgba(g, 1, e.r, e.g, e.b, e.a * alpha);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  } else {
    setColor(cr, r.fill(), alpha);
    cairo_fill_preserve(cr);
  }
  if (r.strokeWidth() > 0) {
    setColor(cr, r.stroke(), alpha);
    cairo_set_line_width(cr, r.strokeWidth());
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

void Painter::paintImage(cairo_t* cr, const Image& i, const Transform& toDevice,
                         const cairo_rectangle_int_t& unclipped, double alpha) {
  cairo_surface_t* s = display_.images().surface(i.file());
  if (!s) return;
  const double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
  if (pw <= 0 || ph <= 0 || i.width() <= 0 || i.height() <= 0) return;
  const Bounds b = i.localBounds();
  if (paintScaledCopy(cr, s, b, toDevice, unclipped, alpha)) return;
  cairo_save(cr);
  cairo_translate(cr, b.xMin, b.yMin);
  cairo_scale(cr, i.width() / pw, i.height() / ph);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, pw, ph);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

bool Painter::paintScaledCopy(cairo_t* cr, cairo_surface_t* s, const Bounds& b,
                              const Transform& toDevice, const cairo_rectangle_int_t& unclipped,
                              double alpha) {
  const auto box = pixelBox(toDevice, b);
  if (!box) return false;
  const ScaledImage* copy = scaled_.scaled(s, box->width, box->height);
  if (!copy) return false;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, copy->surface, box->x, box->y);
  const auto inside = [](const cairo_rectangle_int_t& in, const cairo_rectangle_int_t& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
           in.y + in.height <= out.y + out.height;
  };
  // Where a clip's edge crosses the image, it is painted whole as it always was: the edge's
  // pixels would round otherwise.
  if (alpha < 1 || copy->opaque.empty() || !inside(*box, unclipped)) {
    cairo_rectangle(cr, box->x, box->y, box->width, box->height);
    if (alpha < 1) {
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, alpha);
    } else {
      cairo_fill(cr);  // the same pixels as a paint clipped to the box, without making a clip
    }
    cairo_restore(cr);
    return true;
  }
  // Opaque pixels over anything are themselves: those are copied, and only the rest blended.
  cairo_region_t* rest = cairo_region_create_rectangle(&*box);
  for (cairo_rectangle_int_t r : copy->opaque) {
    r.x += box->x;
    r.y += box->y;
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_region_subtract_rectangle(rest, &r);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const int n = cairo_region_num_rectangles(rest);
  for (int k = 0; k < n; ++k) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(rest, k, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  if (n > 0) cairo_fill(cr);
  cairo_region_destroy(rest);
  cairo_restore(cr);
  return true;
}

void Painter::imageCover(const Image& i, const Transform& toDevice,
                         FrameSurvey::ImageCoverage& out) {
  cairo_surface_t* s = display_.images().surface(i.file());
  if (!s || i.width() <= 0 || i.height() <= 0) return;
  const auto box = pixelBox(toDevice, i.localBounds());
  if (!box) return;
  const ScaledImage* copy = scaled_.scaled(s, box->width, box->height);
  if (!copy) return;
  out.box = *box;
  for (const cairo_rectangle_int_t& r : copy->opaque) {
    if (out.opaqueCount == static_cast<int>(out.opaque.size())) break;
    out.opaque[static_cast<std::size_t>(out.opaqueCount++)] = {r.x + box->x, r.y + box->y, r.width,
                                                               r.height};
  }
  // Copied pixel for pixel, a stretch of the copy is that stretch of the screen.
  const Stretch& cols = copy->evenColumns;
  if (!cols.empty())
    out.evenAlongRows = {box->x + cols.from, box->y, cols.to - cols.from, box->height};
  const Stretch& rows = copy->evenRows;
  if (!rows.empty())
    out.evenAlongColumns = {box->x, box->y + rows.from, box->width, rows.to - rows.from};
}

void Painter::paintText(cairo_t* cr, const Text& t, const cairo_rectangle_int_t& unclipped,
                        double alpha) {
  const TextStyle& st = t.style();
  // Laid out in points as it was measured; the screen's scale only stretches the glyphs.
  LayoutCache::Laid& laid = layouts_.laid(t.text(), st);
  const Bounds b = t.localBounds();
  cairo_save(cr);
  cairo_rectangle_int_t through = unclipped;
  if (st.boxHeight > 0) {
    clipToWholePixels(cr, b);
    double x0 = b.xMin, y0 = b.yMin, x1 = b.xMax, y1 = b.yMax;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    const cairo_rectangle_int_t box = wholePixelsIn({x0, y0, x1, y1});
    const int l = std::max(through.x, box.x), tp = std::max(through.y, box.y);
    const int r = std::min(through.x + through.width, box.x + box.width);
    const int bt = std::min(through.y + through.height, box.y + box.height);
    through = r > l && bt > tp ? cairo_rectangle_int_t{l, tp, r - l, bt - tp}
                               : cairo_rectangle_int_t{0, 0, 0, 0};
  }
  // One mask of all its glyphs where that gives Cairo's own pixels; Pango otherwise.
  const auto show = [&](TextMask& mask) {
    if (!textMasks_ || !mask.draw(cr, laid.glyphs(), glyphs_, through))
      pango_cairo_show_layout(cr, laid.layout);
  };
  if (st.embossed) {
    // A light line under the glyphs, as pressed into the surface.
    cairo_move_to(cr, b.xMin, b.yMin + 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6 * st.color.a * alpha);
    show(laid.masks[1]);
  }
  cairo_move_to(cr, b.xMin, b.yMin);
  setColor(cr, st.color, alpha);
  show(laid.masks[0]);
  cairo_restore(cr);
}

cairo_surface_t* Painter::maskSurface(const std::string& file) {
  if (auto it = masks_.find(file); it != masks_.end()) return it->second.surface;
  cairo_surface_t* src = display_.images().surface(file);
  MaskShape shape;
  if (src) {
    // Luminance becomes coverage: white shows, black hides.
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(src);
    const unsigned char* sd = cairo_image_surface_get_data(src);
    unsigned char* od = cairo_image_surface_get_data(out);
    const int ss = cairo_image_surface_get_stride(src), os = cairo_image_surface_get_stride(out);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    // Masks are runs of one colour (white, black) with soft edges: a pixel like the one before
    // takes its value, which keeps the first mask off the start-up's path.
    std::uint32_t last = 0;
    unsigned char lastValue = 0;
    for (int y = 0; y < h; ++y) {
      const auto* srow = reinterpret_cast<const std::uint32_t*>(sd + y * ss);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = srow[x];
        if (p != last || (x == 0 && y == 0)) {
          const double lum =
              0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
          last = p;
          lastValue = static_cast<unsigned char>(std::lround(std::min(lum, 255.0)));
        }
        const unsigned char v = lastValue;
        od[y * os + x] = v;
        if (v > 127) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
      }
    }
    cairo_surface_mark_dirty(out);
    // A plain rectangle: white inside the bright pixels' box, black everywhere else.
    bool plain = x1 >= x0;
    for (int y = 0; plain && y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned char v = od[y * os + x];
        const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        if (inside ? v < 250 : v > 5) {
          plain = false;
          break;
        }
      }
    }
    if (plain) shape.whitePixels = Bounds{double(x0), double(y0), double(x1 + 1), double(y1 + 1)};
    shape.surface = out;
  }
  masks_[file] = shape;
  return shape.surface;
}

std::optional<Bounds> Painter::rectangularMask(const Mask& m) {
  cairo_surface_t* ms = maskSurface(m.file);
  double w = 0, h = 0;
  if (!ms || !display_.images().pointSize(m.file, &w, &h)) return std::nullopt;
  const auto& px = masks_[m.file].whitePixels;
  if (!px) return std::nullopt;
  const double pw = cairo_image_surface_get_width(ms), ph = cairo_image_surface_get_height(ms);
  // Mask image pixels to the object's coordinates, as applyMask places the image.
  const double sx = w * m.xScale / pw, sy = h * m.yScale / ph;
  const double left = m.x - w * m.xScale / 2, top = m.y - h * m.yScale / 2;
  return Bounds{left + px->xMin * sx, top + px->yMin * sy, left + px->xMax * sx,
                top + px->yMax * sy};
}

void Painter::applyMask(cairo_t* cr, const Mask& m) {
  cairo_surface_t* ms = maskSurface(m.file);
  double w = 0, h = 0;
  if (!ms || !display_.images().pointSize(m.file, &w, &h)) return;  // nothing shows
  const double pw = cairo_image_surface_get_width(ms), ph = cairo_image_surface_get_height(ms);
  cairo_save(cr);
  cairo_translate(cr, m.x - w * m.xScale / 2, m.y - h * m.yScale / 2);
  cairo_scale(cr, w * m.xScale / pw, h * m.yScale / ph);
  cairo_mask_surface(cr, ms, 0, 0);
  cairo_restore(cr);
}

}  // namespace engine
