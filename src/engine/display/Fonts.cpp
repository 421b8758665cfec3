#include "engine/display/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/display/LongWords.h"

namespace engine {

namespace {

// Liberation Sans has the metrics of Helvetica and Arial; DejaVu Sans covers what it lacks, and
// Noto Color Emoji the emoji that listings put in their titles (else drawn as empty boxes).
constexpr std::array<const char*, 4> kFontFiles = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

// Fontconfig's own rule for fonts of bitmaps (the emoji's): scale the nearest size it has to the
// size asked for. The system's configuration, which we do not read, carries the same rule;
// without it an emoji is laid out and drawn at its bitmap's 136 pixels whatever the text's size.
constexpr const char* kScaleBitmapFonts = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix>
          <name>pixelsizefixupfactor</name><double>0</double>
          <double>0</double><name>pixelsizefixupfactor</name>
        </matrix>
      </times>
    </edit>
    <edit name="size" mode="assign">
      <divide><name>size</name><name>pixelsizefixupfactor</name></divide>
    </edit>
  </match>
</fontconfig>
)";

// Every text is laid out once, in points, with these options, and painted from that layout under
// whatever scale the screen has. Unhinted metrics and unrounded glyph positions keep a text's
// width proportional to its size, so what is measured here is what any screen shows, even one
// stretched by different factors in x and y.
void setMetricOptions(PangoContext* ctx) {
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(ctx, opts);
  cairo_font_options_destroy(opts);
  pango_context_set_round_glyph_positions(ctx, FALSE);
}

}  // namespace

Fonts& Fonts::instance() {
  static Fonts fonts;
  return fonts;
}

Fonts::Fonts() {
  FcConfig* config = FcConfigCreate();
  int added = 0;
  for (const char* file : kFontFiles) {
    if (std::filesystem::exists(file) &&
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) {
      ++added;
    }
  }
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kScaleBitmapFonts),
                                 FcTrue);
  // Made current before the font map exists, so that fontconfig's own start-up (which the font
  // map runs) finds a configuration in place and does not read and scan the system's.
  if (added > 0) FcConfigSetCurrent(config);
  map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (added > 0 && map_ != nullptr && PANGO_IS_FC_FONT_MAP(map_)) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), config);
    private_ = true;
  } else {
    std::fprintf(stderr, "WARNING: Liberation Sans not found; text uses the system's fonts\n");
  }
  FcConfigDestroy(config);
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map_), 72.0);
  context_ = pango_font_map_create_context(map_);
  setMetricOptions(context_);
}

void Fonts::describe(const std::string& appFont, std::string* family, bool* bold) {
  *family = "Liberation Sans";
  // "Arial-Black" is the heaviest face of its family; the bold face is the nearest we carry.
  *bold = appFont.find("Bold") != std::string::npos || appFont.find("bold") != std::string::npos ||
          appFont.find("Black") != std::string::npos;
}

static PangoLayout* makeLayout(PangoContext* ctx, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_layout_new(ctx);
  std::string family;
  bool bold = false;
  Fonts::describe(style.font, &family, &bold);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  // Pango rejects invalid UTF-8 wholesale; make it valid so outside text always shows. Only the
  // part that can be shown is laid out, so a measure costs what a text keeps, not what was given.
  const std::string_view shown = shownPart(text, style);
  gchar* valid = g_utf8_make_valid(shown.data(), static_cast<gssize>(shown.size()));
  if (style.wrapWidth > 0) {
    pango_layout_set_text(layout, withBreaksInLongWords(valid).c_str(), -1);
  } else {
    pango_layout_set_text(layout, valid, -1);
  }
  g_free(valid);
  if (style.wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  switch (style.align) {
    case TextAlign::Left:
      pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
      break;
    case TextAlign::Center:
      pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
      break;
    case TextAlign::Right:
      pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
      break;
  }
  return layout;
}

PangoLayout* Fonts::layout(const std::string& text, const TextStyle& style) const {
  return makeLayout(context_, text, style);
}

void Fonts::measure(const std::string& text, const TextStyle& style, double* w, double* h) const {
  PangoLayout* layout = makeLayout(context_, text, style);
  int pw = 0, ph = 0;
  pango_layout_get_size(layout, &pw, &ph);
  g_object_unref(layout);
  *w = static_cast<double>(pw) / PANGO_SCALE;
  *h = static_cast<double>(ph) / PANGO_SCALE;
}

}  // namespace engine

// Fontconfig keeps the character sets of the fonts it has loaded for the life of the process,
// holding them through offsets that LeakSanitizer cannot follow, so each one looks leaked at
// exit. The fonts are loaded once per process; nothing of ours is hidden by this. It sits here
// because every program that draws text links this file. Likewise libdbus, which SDL's window
// loads: it keeps one allocation of its connection's set-up for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
