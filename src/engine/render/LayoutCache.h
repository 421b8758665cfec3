#pragma once
// Pango layouts kept from frame to frame, by the text and the parts of its style that shape it
// (not the colour). Laying a text out again every frame (shaping, line breaking) is the larger
// part of painting it; a text unchanged between frames is painted from the layout it had.
// Layouts not painted for a while are let go.

#include <pango/pango.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/display/Text.h"
#include "engine/render/GlyphRuns.h"
#include "engine/render/TextMask.h"

namespace engine {

class LayoutCache {
 public:
  LayoutCache() = default;
  LayoutCache(const LayoutCache&) = delete;
  LayoutCache& operator=(const LayoutCache&) = delete;
  ~LayoutCache();

  // A text as it is kept: its layout, the glyphs recorded from it, and the masks it was last
  // drawn with.
  struct Laid {
    PangoLayout* layout = nullptr;
    std::unique_ptr<GlyphRuns> runs;  // recorded when first drawn
    std::array<TextMask, 2> masks;    // the text, and the light line of an embossed one
    std::uint64_t lastFrame = 0;
    [[nodiscard]] const GlyphRuns& glyphs() {
      if (!runs) runs = std::make_unique<GlyphRuns>(layout);
      return *runs;
    }
  };

  // The layout of `text` in `style`, owned by the cache until a later endFrame().
  [[nodiscard]] PangoLayout* layout(const std::string& text, const TextStyle& style);
  // The same text with what it is drawn from, owned by the cache until a later endFrame().
  [[nodiscard]] Laid& laid(const std::string& text, const TextStyle& style);
  // Ends a frame: layouts unused for `kFramesKept` frames are let go.
  void endFrame();

  static constexpr std::uint64_t kFramesKept = 120;

 private:
  using Key = std::tuple<std::string, std::string, double, double, TextAlign>;
  // Looked up by views of the text and font, so that a lookup copies no string.
  using KeyView = std::tuple<std::string_view, std::string_view, double, double, TextAlign>;
  // Orders keys and views alike by viewing both: a tuple of strings compared with a tuple of
  // views directly needs a three-way comparison of string and string_view that clang 14 does
  // not find in libstdc++ 12.
  struct KeyLess {
    using is_transparent = void;
    template <typename K>
    static KeyView viewOf(const K& k) {
      return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
    }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return viewOf(a) < viewOf(b);
    }
  };
  std::map<Key, Laid, KeyLess> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
