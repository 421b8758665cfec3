/*
 * Keeps Pango layouts by text and style, stamps each with the frame that last asked for it, and at
 * a frame's end drops those whose age has passed kFramesKept.
 */
#include "engine/render/LayoutCache.h"

#include <glib-object.h>

#include "engine/display/Fonts.h"

namespace engine {

LayoutCache::~LayoutCache() {
  for (auto& [key, e] : layouts_) g_object_unref(e.layout);
}

// The cache keeps its reference, so a caller who needs the layout past its eviction must take one
// of its own.
PangoLayout* LayoutCache::layout(const std::string& text, const TextStyle& style) {
  return laid(text, style).layout;
}

LayoutCache::Laid& LayoutCache::laid(const std::string& text, const TextStyle& style) {
  const KeyView view{text, style.font, style.size, style.wrapWidth, style.align};
  auto it = layouts_.find(view);
  if (it == layouts_.end()) {
    it =
        layouts_.try_emplace(Key{text, style.font, style.size, style.wrapWidth, style.align}).first;
    it->second.layout = Fonts::instance().layout(text, style);
  }
  it->second.lastFrame = frame_;
  return it->second;
}

void LayoutCache::endFrame() {
  ++frame_;
  for (auto it = layouts_.begin(); it != layouts_.end();) {
    if (frame_ - it->second.lastFrame > kFramesKept) {
      g_object_unref(it->second.layout);
      it = layouts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
