#pragma once
// The frame that the scrolling widgets share: placed at its top-left corner, clipped to its
// size, optionally masked, with a background that catches touches between and below the
// content (hidden or not) and the group that scrolls.

#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct ScrollFrame {
  RectPtr background;
  GroupPtr content;
};

// Sets up `self` as a frame of `options` (any options with left, top, width, height, maskFile,
// backgroundColor and hideBackground).
template <class Options>
ScrollFrame setUpScrollFrame(Group& self, Engine& engine, const Options& options, const char* name,
                             const char* contentName) {
  self.setX(options.left);
  self.setY(options.top);
  self.name = name;
  const double w = options.width, h = options.height;
  self.setClip(Bounds{0, 0, w, h});
  if (options.maskFile) self.setMask(Mask{*options.maskFile, w / 2, h / 2});
  ScrollFrame f;
  f.background = engine.display().newRect(&self, w, h, options.backgroundColor);
  f.background->setAnchor(0, 0);
  if (options.hideBackground) {
    f.background->setVisible(false);
    f.background->setHitTestable(true);
  }
  f.content = engine.display().newGroup(&self);
  f.content->name = contentName;
  return f;
}

}  // namespace engine
