// A text drawn from one mask of its glyphs must give, pixel for pixel, what Pango and Cairo give
// drawing it glyph by glyph; and a kept mask must never show a text as it was before it changed.

#include <cairo.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/Fonts.h"
#include "engine/render/GlyphBitmaps.h"
#include "engine/render/GlyphRuns.h"
#include "engine/render/Painter.h"
#include "engine/render/TextMask.h"

namespace engine {
namespace {

constexpr int kW = 1400, kH = 400;

cairo_surface_t* whiteSurface() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int stride = cairo_image_surface_get_stride(a);
  return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                     static_cast<std::size_t>(stride) * kH) == 0;
}

bool anyInk(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(d + y * stride);
    for (int x = 0; x < kW; ++x) {
      if ((row[x] & 0xffffff) != 0xffffff) return true;
    }
  }
  return false;
}

struct Placement {
  double sx, sy;  // points to pixels
  double x, y;    // where the text starts, points
  Color color;
};

// Draws `layout` as the painter sets it up: glyph by glyph through Pango, or from a mask.
void draw(cairo_surface_t* s, PangoLayout* layout, const Placement& p, TextMask* mask,
          const GlyphRuns* runs, GlyphBitmaps* glyphs, bool* drawnFromMask) {
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, p.sx, p.sy);
  cairo_move_to(cr, p.x, p.y);
  cairo_set_source_rgba(cr, p.color.r, p.color.g, p.color.b, p.color.a);
  const cairo_rectangle_int_t all{0, 0, kW, kH};
  const bool fromMask = mask && mask->draw(cr, *runs, *glyphs, all);
  if (!fromMask) pango_cairo_show_layout(cr, layout);
  if (drawnFromMask) *drawnFromMask = fromMask;
  cairo_destroy(cr);
}

struct Case {
  const char* name;
  std::string text;
  TextStyle style;
  Placement at;
};

const Color kBlack{0, 0, 0, 1};

// The screens' scales (phone, iPad3 stretched, Nexus 4, a tablet letterboxed) at whole and
// fractional places, opaque and translucent colours, wrapped and centred texts, overlapping
// glyphs of a tight italic-like pair, and accents.
const std::vector<Case> kCases = {
    {"phone bold",
     "Opportunity number 12 for artists",
     {"HelveticaNeue-Bold", 16, kBlack},
     {2, 2, 10, 20, kBlack}},
    {"tablet3 stretched, fractional",
     "Natural Dyes Workshop",
     {"HelveticaNeue-Bold", 15, kBlack},
     {4.2666667, 3.7925926, 7.31, 9.77, kBlack}},
    {"android",
     "Funding, Commissions, Platforms",
     {"HelveticaNeue", 14, kBlack},
     {2.4, 2.4, 3.137, 5.5, kBlack}},
    {"translucent blue",
     "LATEST OPPORTUNITIES",
     {"HelveticaNeue-Bold", 20, kBlack},
     {2.13, 1.9, 4.49, 3.01, Color{0, 0.4, 0.8, 0.55}}},
    {"wrapped body",
     "A longer description of the opportunity, with who may apply, what it offers and how to "
     "get in touch with the people who run it.",
     {"HelveticaNeue", 10, kBlack, TextAlign::Left, 150},
     {4.2666667, 3.7925926, 1.25, 2.6, kBlack}},
    {"centred lines",
     "Contact Details\nShare This\nNone",
     {"HelveticaNeue-Bold", 10, kBlack, TextAlign::Center, 140},
     {2.5, 2.5, 20.6, 3.3, Color{0.4, 0.4, 0.42, 1}}},
    {"tight pairs",
     "AVAWAVATTffffjjjj",
     {"HelveticaNeue-Bold", 22, kBlack},
     {2.37, 2.37, 1.5, 2.5, kBlack}},
    {"accents",
     "Café über Ångström ŽĆČ",
     {"HelveticaNeue", 18, kBlack},
     {1.5, 1.5, 10.25, 10.75, kBlack}},
};

class TextMaskTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextMaskTest, MaskGivesCairosPixelsAtEveryPlace) {
  const Case& c = GetParam();
  PangoLayout* layout = Fonts::instance().layout(c.text, c.style);
  GlyphRuns runs(layout);
  ASSERT_TRUE(runs.plain());
  GlyphBitmaps glyphs;
  TextMask mask;
  int fromMask = 0;
  // Sub-pixel steps move glyphs across pixel boundaries one by one.
  for (int step = 0; step < 12; ++step) {
    Placement at = c.at;
    at.x += step * 0.1377;
    at.y += step * 0.0731;
    cairo_surface_t* want = whiteSurface();
    draw(want, layout, at, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(anyInk(want));
    // The first draw at a new place is Cairo's (unless its glyphs fall as at the last place);
    // the second, from the mask.
    for (int again = 0; again < 2; ++again) {
      cairo_surface_t* got = whiteSurface();
      bool usedMask = false;
      draw(got, layout, at, &mask, &runs, &glyphs, &usedMask);
      EXPECT_TRUE(samePixels(want, got)) << c.name << " step " << step << " draw " << again;
      fromMask += usedMask;
      cairo_surface_destroy(got);
    }
    cairo_surface_destroy(want);
  }
  // Most places have no glyphs whose ink meets where Cairo would blend them in turn.
  EXPECT_GT(fromMask, 0) << c.name;
  g_object_unref(layout);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextMaskTest, ::testing::ValuesIn(kCases), [](const auto& param) {
  std::string n = param.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// An emoji comes from a font of bitmaps: it must be scaled to the text's size, as the system's
// own font setup does, not laid out at its bitmap's size (over eight times a 16-point line).
TEST(TextMask, EmojiAreLaidOutAtTheTextsSize) {
  const TextStyle style{"HelveticaNeue-Bold", 16, kBlack};
  PangoLayout* plain = Fonts::instance().layout("Open Studios this weekend", style);
  PangoLayout* emoji =
      Fonts::instance().layout("Open Studios \xF0\x9F\x8E\xA8 this weekend", style);
  ASSERT_EQ(pango_layout_get_unknown_glyphs_count(emoji), 0);
  PangoRectangle p, e;
  pango_layout_get_extents(plain, nullptr, &p);
  pango_layout_get_extents(emoji, nullptr, &e);
  EXPECT_LT(e.height, p.height * 3 / 2) << "one line of about the text's height";
  EXPECT_LT(e.width - p.width, 2 * 16 * PANGO_SCALE) << "the emoji about a letter or two wide";
  EXPECT_GT(e.width, p.width);
  g_object_unref(plain);
  g_object_unref(emoji);
}

// A glyph of a colour font (an emoji in a listing's title) has colours of its own, which a mask
// of coverage would lose: such a text is Pango's to draw, and comes out as Pango draws it.
TEST(TextMask, ColourGlyphsAreLeftToPango) {
  const TextStyle style{"HelveticaNeue-Bold", 16, kBlack};
  PangoLayout* layout =
      Fonts::instance().layout("Open Studios \xF0\x9F\x8E\xA8 this weekend", style);
  // The emoji font of the setup is there, so the palette is a real glyph, not a missing box.
  ASSERT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
  GlyphRuns runs(layout);
  EXPECT_FALSE(runs.plain());
  GlyphBitmaps glyphs;
  TextMask mask;
  const Placement at{2, 2, 10, 20, kBlack};
  cairo_surface_t* want = whiteSurface();
  draw(want, layout, at, nullptr, nullptr, nullptr, nullptr);
  for (int again = 0; again < 2; ++again) {
    cairo_surface_t* got = whiteSurface();
    bool usedMask = true;
    draw(got, layout, at, runs.plain() ? &mask : nullptr, &runs, &glyphs, &usedMask);
    EXPECT_TRUE(samePixels(want, got)) << "draw " << again;
    cairo_surface_destroy(got);
  }
  // Colour, not a silhouette in the text's black: some pixel is neither grey nor white.
  cairo_surface_flush(want);
  bool coloured = false;
  const unsigned char* d = cairo_image_surface_get_data(want);
  const int stride = cairo_image_surface_get_stride(want);
  for (int y = 0; y < kH && !coloured; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(d + y * stride);
    for (int x = 0; x < kW && !coloured; ++x) {
      const int r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
      coloured = std::abs(r - g) > 40 || std::abs(g - b) > 40;
    }
  }
  EXPECT_TRUE(coloured);
  cairo_surface_destroy(want);
  g_object_unref(layout);
}

// What may change between two draws of one text, and whether the mask may be kept.
struct Change {
  const char* name;
  Placement to;
  bool kept;
};

TEST(TextMask, KeptOnlyWhileItsGlyphsLandAlike) {
  const TextStyle style{"HelveticaNeue-Bold", 15, kBlack};
  PangoLayout* layout = Fonts::instance().layout("Voice and Presence for Performers", style);
  GlyphRuns runs(layout);
  GlyphBitmaps glyphs;
  TextMask mask;
  const double sx = 4.2666667, sy = 3.7925926;
  const Placement start{sx, sy, 3.3, 4.4, kBlack};
  // Whole-pixel moves of the stretched screen: 3 pixels is 3 / sx points.
  const std::vector<Change> changes = {
      {"unchanged", start, true},
      {"moved 3 pixels right", {sx, sy, 3.3 + 3 / sx, 4.4, kBlack}, true},
      {"moved 5 pixels down", {sx, sy, 3.3 + 3 / sx, 4.4 + 5 / sy, kBlack}, true},
      {"colour changed", {sx, sy, 3.3 + 3 / sx, 4.4 + 5 / sy, Color{0.8, 0.1, 0.1, 1}}, true},
      {"translucent", {sx, sy, 3.3 + 3 / sx, 4.4 + 5 / sy, Color{0.8, 0.1, 0.1, 0.4}}, true},
      {"moved a third of a pixel", {sx, sy, 3.3 + 3.33 / sx, 4.4 + 5 / sy, kBlack}, false},
      {"scaled", {sx * 1.1, sy * 1.1, 3.3, 4.4, kBlack}, false},
      {"scaled back", start, false},
  };
  {
    cairo_surface_t* s = whiteSurface();
    draw(s, layout, start, &mask, &runs, &glyphs, nullptr);  // seen: the next draw makes a mask
    bool usedMask = false;
    draw(s, layout, start, &mask, &runs, &glyphs, &usedMask);
    EXPECT_TRUE(usedMask);
    EXPECT_EQ(mask.builds(), 1);
    cairo_surface_destroy(s);
  }
  for (const Change& ch : changes) {
    cairo_surface_t* want = whiteSurface();
    draw(want, layout, ch.to, nullptr, nullptr, nullptr, nullptr);
    // A kept mask is drawn at once; otherwise Cairo draws, and the draw after makes a mask.
    for (int again = 0; again < 2; ++again) {
      const int before = mask.builds();
      cairo_surface_t* got = whiteSurface();
      bool usedMask = false;
      draw(got, layout, ch.to, &mask, &runs, &glyphs, &usedMask);
      EXPECT_TRUE(samePixels(want, got)) << ch.name << " draw " << again;
      if (again == 0) {
        EXPECT_EQ(usedMask, ch.kept) << ch.name;
        if (ch.kept) {
          EXPECT_EQ(mask.builds(), before) << ch.name;
        }
      } else {
        EXPECT_TRUE(usedMask) << ch.name;
        EXPECT_EQ(mask.builds(), before + (ch.kept ? 0 : 1)) << ch.name;
      }
      cairo_surface_destroy(got);
    }
    cairo_surface_destroy(want);
  }
  g_object_unref(layout);
}

TEST(TextMask, AnotherTextOfTheSameShapeIsNotShownFromTheMask) {
  // Two texts whose glyphs fall on the same places: the kept mask must not stand for the other.
  const TextStyle style{"HelveticaNeue", 14, kBlack};
  GlyphBitmaps glyphs;
  TextMask mask;
  const Placement at{2, 2, 5, 5, kBlack};
  // Digits share one advance, and the outer ones give the mask the same size.
  for (const char* text : {"8008", "8888", "8008"}) {
    PangoLayout* layout = Fonts::instance().layout(text, style);
    GlyphRuns runs(layout);
    cairo_surface_t* want = whiteSurface();
    draw(want, layout, at, nullptr, nullptr, nullptr, nullptr);
    for (int again = 0; again < 2; ++again) {
      cairo_surface_t* got = whiteSurface();
      draw(got, layout, at, &mask, &runs, &glyphs, nullptr);
      EXPECT_TRUE(samePixels(want, got)) << text << " draw " << again;
      cairo_surface_destroy(got);
    }
    cairo_surface_destroy(want);
    g_object_unref(layout);
  }
}

TEST(TextMask, LeavesToPangoWhatAClipCuts) {
  const TextStyle style{"HelveticaNeue-Bold", 15, kBlack};
  PangoLayout* layout = Fonts::instance().layout("Stop-Motion Animation", style);
  GlyphRuns runs(layout);
  GlyphBitmaps glyphs;
  TextMask mask;
  const auto drawWithin = [&](const cairo_rectangle_int_t& through, cairo_surface_t* s) {
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 2, 2);
    cairo_move_to(cr, 5, 5);
    const bool drawn = mask.draw(cr, runs, glyphs, through);
    cairo_destroy(cr);
    return drawn;
  };
  const cairo_rectangle_int_t all{0, 0, kW, kH};
  cairo_surface_t* scratch = whiteSurface();
  EXPECT_FALSE(drawWithin(all, scratch));  // seen
  EXPECT_TRUE(drawWithin(all, scratch));   // from the mask
  cairo_surface_destroy(scratch);
  // Only the left part of the text's pixels are let through whole.
  cairo_surface_t* s = whiteSurface();
  const cairo_rectangle_int_t part{0, 0, 60, kH};
  EXPECT_FALSE(drawWithin(part, s));
  EXPECT_FALSE(anyInk(s));
  cairo_surface_destroy(s);
  g_object_unref(layout);
}

// The painter with its kept masks, against a painter drawing every text with Pango, frame after
// frame of a text that moves, changes colour, words, size and scale.
TEST(TextMask, PainterFramesMatchAFreshPainter) {
  Display display(computeMetrics(2048, 1536, true, false), BREVIO_RESOURCE_DIR);
  auto white = display.newRect(nullptr, 2000, 2000, Color{1, 1, 1, 1});
  auto t = display.newText(nullptr, "Printmaking Masterclass: Etching",
                           TextStyle{"HelveticaNeue-Bold", 15, kBlack});
  t->setX(200);
  t->setY(100);
  Painter kept(display);
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first", [] {}},
      {"moved a whole pixel", [&] { t->setX(t->x() + (1.0 / display.metrics().pixelsPerPointX)); }},
      {"moved a fraction", [&] { t->setX(t->x() + 0.3); }},
      {"recoloured",
       [&] {
         t->setColor(Color{0.2, 0.5, 0.9, 1});
       }},
      {"new words", [&] { t->setText("Mentoring Circle for Mid-Career Artists"); }},
      {"larger",
       [&] {
         TextStyle st = t->style();
         st.size = 19;
         t->setStyle(st);
       }},
      {"scaled", [&] { t->setScale(1.5); }},
      {"faded", [&] { t->setAlpha(0.5); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    cairo_surface_destroy(kept.paintToSurface());  // a mask is made at the second paint
    cairo_surface_t* a = kept.paintToSurface();
    Painter fresh(display);
    fresh.setTextMasks(false);
    cairo_surface_t* b = fresh.paintToSurface();
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                          static_cast<std::size_t>(stride) * h),
              0)
        << name << " " << w;
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
  }
}

// A line of 250,000 wide glyphs runs past the range of an int of Pango units: the positions are
// summed without overflow (UBSan reports one), kept in order, and none lies past the range.
TEST(GlyphRunsTest, AVeryLongLineKeepsItsPositionsInRange) {
  TextStyle style;
  style.size = 20;
  PangoLayout* layout = Fonts::instance().layout(std::string(250'000, 'W'), style);
  GlyphRuns runs(layout);
  g_object_unref(layout);
  ASSERT_FALSE(runs.runs().empty());
  std::size_t kept = 0;
  for (const GlyphRun& run : runs.runs()) {
    int last = -1;
    for (const GlyphRun::Glyph& g : run.glyphs) {
      EXPECT_GT(g.x, last) << "positions grow along the run";
      if (g.x <= last) break;
      last = g.x;
    }
    kept += run.glyphs.size();
  }
  EXPECT_GT(kept, 1000u);
  EXPECT_LT(kept, 250'000u) << "glyphs past the range are not kept";
}

// A text keeps what can be shown of a huge string, cut at a character boundary.
TEST(GlyphRunsTest, ATextKeepsNoMoreThanCanBeShown) {
  struct Case {
    double wrapWidth;
    std::size_t limit;
  };
  for (const Case c : {Case{0, kMaxLineBytes}, Case{300, kMaxWrappedTextBytes}}) {
    TextStyle style;
    style.wrapWidth = c.wrapWidth;
    std::string huge = "a";
    while (huge.size() < 3 * c.limit) huge += "\xC3\xA9";  // "é", two bytes; "a" puts them odd
    Text text(huge, style);
    EXPECT_LE(text.text().size(), c.limit);
    EXPECT_GE(text.text().size(), c.limit - 1);
    EXPECT_EQ(text.text(), huge.substr(0, text.text().size()));
    EXPECT_NE(static_cast<unsigned char>(text.text().back()), 0xC3) << "no split character";
    text.setText("short");
    EXPECT_EQ(text.text(), "short");
  }
}

}  // namespace
}  // namespace engine
