#include "engine/render/GlyphRuns.h"

#include <glib-object.h>
#include <hb-ot.h>

#include <atomic>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// A Pango renderer that draws nothing and notes what it was asked to draw.
struct Recorder {
  PangoRenderer parent;
  std::vector<GlyphRun>* runs;
  bool* plain;
};
struct RecorderClass {
  PangoRendererClass parent;
};

Recorder* recorder(PangoRenderer* r) { return reinterpret_cast<Recorder*>(r); }

// A colour font's glyphs (emoji) carry colours of their own, which a mask of coverage would lose.
bool colourFont(PangoFont* font) {
  hb_font_t* hb = pango_font_get_hb_font(font);
  if (hb == nullptr) return false;
  hb_face_t* face = hb_font_get_face(hb);
  return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face) || hb_ot_color_has_svg(face);
}

void recordGlyphs(PangoRenderer* r, PangoFont* font, PangoGlyphString* glyphs, int x, int y) {
  Recorder* rec = recorder(r);
  cairo_scaled_font_t* scaled = PANGO_IS_CAIRO_FONT(font)
                                    ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font))
                                    : nullptr;
  // A colour from the layout's attributes, a colour font, or a font Cairo cannot use: drawn by
  // Pango.
  if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS ||
      pango_renderer_get_color(r, PANGO_RENDER_PART_FOREGROUND) != nullptr || colourFont(font)) {
    *rec->plain = false;
    return;
  }
  GlyphRun run;
  run.font = cairo_scaled_font_reference(scaled);
  run.x = x;
  run.y = y;
  // Summed wide: a run of a few hundred thousand glyphs passes the range of an int of Pango
  // units (2 million points). Glyphs that far along the run are past any surface and not kept.
  constexpr std::int64_t kFarthest = std::numeric_limits<int>::max() / 2;
  std::int64_t position = 0;
  for (int i = 0; i < glyphs->num_glyphs && position <= kFarthest; ++i) {
    const PangoGlyphInfo& gi = glyphs->glyphs[i];
    if (gi.glyph != PANGO_GLYPH_EMPTY) {
      if (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
        // A missing character's box is drawn by Pango; a missing space is nothing.
        if (gi.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) *rec->plain = false;
      } else {
        run.glyphs.push_back(
            {gi.glyph, static_cast<int>(position) + gi.geometry.x_offset, gi.geometry.y_offset});
      }
    }
    position += gi.geometry.width;
  }
  rec->runs->push_back(std::move(run));
}

void recordGlyphItem(PangoRenderer* r, const char*, PangoGlyphItem* item, int x, int y) {
  recordGlyphs(r, item->item->analysis.font, item->glyphs, x, y);
}

// Anything but glyphs makes the layout one for Pango to draw.
void notPlainRectangle(PangoRenderer* r, PangoRenderPart, int, int, int, int) {
  *recorder(r)->plain = false;
}
void notPlainUnderline(PangoRenderer* r, int, int, int, int) { *recorder(r)->plain = false; }
void notPlainTrapezoid(PangoRenderer* r, PangoRenderPart, double, double, double, double, double,
                       double) {
  *recorder(r)->plain = false;
}
void notPlainShape(PangoRenderer* r, PangoAttrShape*, int, int) { *recorder(r)->plain = false; }
void notPlainGlyph(PangoRenderer* r, PangoFont*, PangoGlyph, double, double) {
  *recorder(r)->plain = false;
}

void recorderClassInit(gpointer klass, gpointer) {
  auto* c = static_cast<PangoRendererClass*>(klass);
  c->draw_glyphs = recordGlyphs;
  c->draw_glyph_item = recordGlyphItem;
  c->draw_rectangle = notPlainRectangle;
  c->draw_error_underline = notPlainUnderline;
  c->draw_trapezoid = notPlainTrapezoid;
  c->draw_shape = notPlainShape;
  c->draw_glyph = notPlainGlyph;
}

GType recorderType() {
  static const GType type = g_type_register_static_simple(
      PANGO_TYPE_RENDERER, "EngineGlyphRecorder", sizeof(RecorderClass), recorderClassInit,
      sizeof(Recorder), nullptr, static_cast<GTypeFlags>(0));
  return type;
}

}  // namespace

GlyphRuns::GlyphRuns(PangoLayout* layout) {
  static std::atomic<std::uint64_t> recorded{0};
  serial_ = ++recorded;
  auto* r = static_cast<PangoRenderer*>(g_object_new(recorderType(), nullptr));
  recorder(r)->runs = &runs_;
  recorder(r)->plain = &plain_;
  // As Pango's Cairo renderer lays the lines out from the current point.
  pango_renderer_draw_layout(r, layout, 0, 0);
  g_object_unref(r);
}

GlyphRuns::~GlyphRuns() {
  for (auto& run : runs_) cairo_scaled_font_destroy(run.font);
}

void GlyphRuns::devicePositions(cairo_t* cr, std::vector<double>& xy) const {
  xy.clear();
  double ox = 0, oy = 0;
  cairo_get_current_point(cr, &ox, &oy);
  // The same arithmetic, in the same order, as Pango's Cairo renderer, then Cairo's matrix.
  for (const GlyphRun& run : runs_) {
    const double baseX = ox + static_cast<double>(run.x) / PANGO_SCALE;
    const double baseY = oy + static_cast<double>(run.y) / PANGO_SCALE;
    for (const GlyphRun::Glyph& g : run.glyphs) {
      double x = baseX + static_cast<double>(g.x) / PANGO_SCALE;
      double y = g.yOffset == 0 ? baseY : baseY + static_cast<double>(g.yOffset) / PANGO_SCALE;
      cairo_user_to_device(cr, &x, &y);
      xy.push_back(x);
      xy.push_back(y);
    }
  }
}

}  // namespace engine
