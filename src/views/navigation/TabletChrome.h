#pragma once
// The measures of the tablet's landscape frame and what its views draw and move alike: text made
// at its size and shown at half scale, the 330-point slides of the main area, and the emptying
// of a panel before it is refilled.
//
// The content area is 480 x 320 points, shown letterboxed so that the visible area runs from
// y -20 to y 340. The side bar takes the left 150 points, the main area the right 330.

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/widgets/Button.h"
#include "views/navigation/PhoneChrome.h"

namespace brevio::tablet {

inline constexpr double kScreenWidth = 480;
inline constexpr double kContentHeight = 320;
inline constexpr double kVisibleTop = -20;
inline constexpr double kVisibleHeight = 360;
inline constexpr double kSideBarWidth = 150;
inline constexpr double kMainLeft = kSideBarWidth;
inline constexpr double kMainWidth = 330;
inline constexpr double kMainCentreX = kMainLeft + kMainWidth / 2;
inline constexpr double kHeaderHeight = 21;
inline constexpr double kHeaderMiddle = kVisibleTop + kHeaderHeight / 2;
// The top of a panel's content: just under the header strip.
inline constexpr double kPanelTop = kVisibleTop + kHeaderHeight;
inline constexpr double kSlideDistance = 330;
inline constexpr engine::Ms kSlideTime{250};
// Every text is made at its nominal size and shown at this scale, so it stays crisp on screens
// of two or more pixels per point.
inline constexpr double kTextScale = 0.5;
inline constexpr const char* kTitleFont = "Arial-Black";
inline constexpr engine::Color kTitleBlue = phone::kTitleBlue;
inline constexpr engine::Color kBlack{0, 0, 0, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kGrey{0.45, 0.45, 0.45, 1};
inline constexpr engine::Color kNewBadgeBlue = phone::kNewBadgeBlue;

// How far the header's buttons stand in from the ends of the main area.
inline constexpr double kHeaderInset = 8;

// The back button at the left end of the main header, in `headerButtons` (the group the header's
// buttons of one view go in).
engine::ButtonPtr addHeaderBackButton(engine::Engine& engine, engine::Group& headerButtons,
                                      std::function<void()> onRelease);

// A text in `style` (sizes and wrap width as made, before the half scale), shown at half scale.
engine::TextPtr addText(engine::Display& display, engine::Group* parent, const std::string& text,
                        const engine::TextStyle& style);

// The left edge of a panel's content built for `direction`: 330 from the right, -330 from the
// left, else 0.
[[nodiscard]] double startOffset(Direction direction);

// Slides `obj` to x = `x` over 250 ms; `done` runs at the end unless the object was removed.
engine::TweenId slideTo(engine::Engine& engine, const engine::ObjectPtr& obj, double x,
                        std::function<void()> done = {});

// Empties a panel before a build refills it: its running slides stop (their ends never run),
// every child goes, and the panel is put back at its origin.
void emptyPanel(engine::Engine& engine, engine::Group& panel);

// A new child group of `panel` for one build's content, so that the end of a slide that moved
// the panel removes only this build's content.
engine::GroupPtr newPanelContent(engine::Engine& engine, engine::Group& panel,
                                 const std::string& name);

// Removes `content` when its panel's slide ends, unless a later build already emptied the panel.
std::function<void()> removeWhenDone(const engine::GroupPtr& content);

}  // namespace brevio::tablet
