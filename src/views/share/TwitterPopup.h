#pragma once
// The Twitter web intent page in a web popup, with its dark backdrop, a help text beneath the
// page for when it does not load, and a close bar that takes everything away again.

#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Bounds.h"
#include "engine/display/Group.h"

namespace brevio {

inline constexpr const char* kPopupCloseLabel = "Click to Close";
inline constexpr double kPopupBackdropAlpha = 180.0 / 255.0;
inline constexpr double kPopupHelpWidth = 280;

// Where the popup's parts go, in content points (top-left placement).
struct TwitterPopupLayout {
  engine::Bounds backdrop;
  engine::Bounds closeBar;
  engine::Bounds webPage;
  double closeLabelSize = 0;
  double helpTextSize = 0;
};

// The sizes of a phone or a tablet for a content area of `contentWidth` x `contentHeight`.
// A tablet's popup fills the whole screen: `screen` is the screen's rectangle in the popup's
// coordinates. The letterboxed iPad shows 20 points above and below its area (0, -20 to 480,
// 340); a screen that shows less has its close bar moved up onto it rather than below its edge.
[[nodiscard]] TwitterPopupLayout twitterPopupLayout(bool tablet, double contentWidth,
                                                    double contentHeight,
                                                    const engine::Bounds& screen);

// The help text's three lines, the last one set in by 15 spaces.
[[nodiscard]] std::string twitterPopupHelpText();

// Opens `address` in the web popup, over everything in `parent` (the stage when null), and
// returns the group of backdrop, bar and texts; a touch ending on the bar closes the popup and
// removes the group.
engine::GroupPtr showTwitterPopup(engine::Engine& engine, const std::string& address, bool tablet,
                                  const std::string& boldFont, engine::Group* parent = nullptr);

}  // namespace brevio
