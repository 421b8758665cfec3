#pragma once
// Finds what a person would see on the screen: texts and images that are visible (every
// ancestor visible with alpha above 0) with a part on the screen and inside every clip above
// them, whose seen part's middle lies inside every mask above them and is not painted over by an
// opaque rectangle or the opaque pixels of an image drawn after them, nor by a native view (a
// map, a web page) at full opacity, which is drawn over the whole tree. Results come in reading
// order: top to bottom, then left to right.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/native/Native.h"

namespace engine {

struct Found {
  const DisplayObject* object = nullptr;
  Bounds bounds;  // on screen, in content points
  Bounds seen;    // the part of `bounds` on the screen and inside every clip above it
  [[nodiscard]] double centreX() const { return (bounds.xMin + bounds.xMax) / 2; }
  [[nodiscard]] double centreY() const { return (bounds.yMin + bounds.yMax) / 2; }
  // Where a tap on it lands: the middle of its seen part.
  [[nodiscard]] double tapX() const { return (seen.xMin + seen.xMax) / 2; }
  [[nodiscard]] double tapY() const { return (seen.yMin + seen.yMax) / 2; }
};

class Finder {
 public:
  // `native`, when given, is the one whose views are drawn over the tree.
  explicit Finder(Display& display, const Native* native = nullptr)
      : display_(display), native_(native) {}

  // Shown texts whose text equals `text`.
  [[nodiscard]] std::vector<Found> texts(const std::string& text) const;
  // Shown texts that contain `part`.
  [[nodiscard]] std::vector<Found> textsContaining(const std::string& part) const;
  // Shown images drawn from `file` (the app's name for it).
  [[nodiscard]] std::vector<Found> images(const std::string& file) const;
  // Shown objects of any kind that `match` picks out; a group is not hidden by what is drawn
  // inside it (a row by its own ground).
  [[nodiscard]] std::vector<Found> objects(
      const std::function<bool(const DisplayObject&)>& match) const {
    return collect(match);
  }
  // How much of a shown `o` a person sees down the line through the middle of its seen part:
  // from that middle up and down to the nearest edge of a clip, of the screen or of anything
  // opaque drawn over it (a header strip over a list's rows, a tab bar). The seen part's left
  // and right with the run's top and bottom; nullopt when `o` is not shown.
  [[nodiscard]] std::optional<Bounds> shownRun(const DisplayObject& o) const;
  // Every shown text, for failure messages.
  [[nodiscard]] std::vector<std::string> shownTexts() const;
  // Whether `o` is shown by the rule above, leaving aside what is painted over it.
  [[nodiscard]] bool isShown(const DisplayObject& o) const;
  // The screen in content coordinates (letterbox bars included).
  [[nodiscard]] Bounds screen() const;

 private:
  // Everything of the visible walk `match` picks out, by the rule above.
  [[nodiscard]] std::vector<Found> collect(
      const std::function<bool(const DisplayObject&)>& match) const;

  // Whether an opaque native view covers (x, y).
  [[nodiscard]] bool underNativeView(double x, double y) const;

  Display& display_;
  const Native* native_;
};

}  // namespace engine
