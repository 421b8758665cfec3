#include "engine/render/LayoutCache.h"

#include <glib-object.h>

#include "engine/display/Fonts.h"

namespace engine {

LayoutCache::~LayoutCache() {
  for (auto& [key, e] : layouts_) g_object_unref(e.layout);
}

PangoLayout* LayoutCache::layout(const std::string& text, const TextStyle& style) {
  Key key{text, style.font, style.size, style.wrapWidth, style.align};
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    it = layouts_.emplace(std::move(key), Entry{Fonts::instance().layout(text, style), 0}).first;
  }
  it->second.lastFrame = frame_;
  return it->second.layout;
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
