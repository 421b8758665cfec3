#pragma once
// Pango layouts kept from frame to frame, by the text and the parts of its style that shape it
// (not the colour). Laying a text out again every frame (shaping, line breaking) is the larger
// part of painting it; a text unchanged between frames is painted from the layout it had.
// Layouts not painted for a while are let go.

#include <pango/pango.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/display/Text.h"

namespace engine {

class LayoutCache {
 public:
  LayoutCache() = default;
  LayoutCache(const LayoutCache&) = delete;
  LayoutCache& operator=(const LayoutCache&) = delete;
  ~LayoutCache();

  // The layout of `text` in `style`, owned by the cache until a later endFrame().
  [[nodiscard]] PangoLayout* layout(const std::string& text, const TextStyle& style);
  // Ends a frame: layouts unused for `kFramesKept` frames are let go.
  void endFrame();

  static constexpr std::uint64_t kFramesKept = 120;

 private:
  using Key = std::tuple<std::string, std::string, double, double, TextAlign>;
  struct Entry {
    PangoLayout* layout = nullptr;
    std::uint64_t lastFrame = 0;
  };
  std::map<Key, Entry> layouts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
