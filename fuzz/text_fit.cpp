// Fuzzes text measuring, fitting and glyph runs with long and odd strings (invalid UTF-8,
// control bytes, combining marks, emoji): the input's first bytes choose the style and how many
// times the rest is repeated, so that a short input reaches the sizes a hostile feed can send (a
// quarter of a million characters and more). Nothing may crash or overflow (UBSan), a text keeps
// no more than it can show, and a fit is never longer than what it fitted plus its dots.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/display/Fonts.h"
#include "engine/display/Text.h"
#include "engine/render/GlyphRuns.h"
#include "views/main_screen/PhoneText.h"

namespace {

using fuzzcheck::check;

// At most this many bytes after repetition: past the bound of a wrapped text, which is what
// measuring and painting may cost.
constexpr std::size_t kMostBytes = 320u * 1024u;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  engine::TextStyle style;
  style.size = 4 + data[0] % 40;
  style.wrapWidth = (data[1] & 1) ? 0 : 20.0 + data[1] * 2;
  style.font = (data[1] & 2) ? "HelveticaNeue-Bold" : "HelveticaNeue";
  const std::size_t times = 1 + static_cast<std::size_t>(data[2]) * data[2];  // up to 65026
  const std::string_view piece(reinterpret_cast<const char*>(data + 3), size - 3);
  std::string text;
  for (std::size_t i = 0; i < times && text.size() + piece.size() <= kMostBytes; ++i) {
    text.append(piece);
  }

  engine::Text shown(text, style);
  check(shown.text().size() <= engine::kMaxWrappedTextBytes);
  check(text.compare(0, shown.text().size(), shown.text()) == 0);
  check(shown.width() >= 0 && shown.height() >= 0);

  PangoLayout* layout = engine::Fonts::instance().layout(text, style);
  {
    engine::GlyphRuns runs(layout);
    for (const engine::GlyphRun& run : runs.runs()) {
      for (const engine::GlyphRun::Glyph& g : run.glyphs) check(g.x >= -(1 << 30));
    }
  }
  g_object_unref(layout);

  // The row fits measure again and again: only on texts a row can hold, as the rows cut them.
  const std::string row = text.substr(0, 1024);
  const std::string line = brevio::fitOnOneLine(row, style);
  check(line.size() <= row.size() + 3);
  const std::string lines = brevio::fitOnLines(row, style, 1 + data[0] % 3);
  check(lines.size() <= row.size() + 3);
  return 0;
}
