#pragma once
// What the phone views of the main screen draw and move the same way: the frame's measures, the
// page title, the buttons at the ends of the title bar, the 250 ms slides and the one-shot guard.
// The menu, the lists and the detail all go through these, so they look and move alike.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Color.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "views/navigation/Direction.h"

namespace brevio {

class ViewContext;

namespace phone {

inline constexpr double kScreenWidth = 320;
inline constexpr double kScreenHeight = 480;
inline constexpr double kTitleBarHeight = 72;
inline constexpr double kContentHeight = 358;  // between the title bar and the tab bar
inline constexpr double kTabBarHeight = 50;
inline constexpr double kSlideDistance = 320;
inline constexpr engine::Ms kSlideTime{250};
// The middle of the part of the title bar that the status bar leaves free.
inline constexpr double kTitleBarMiddle = 46;
inline constexpr const char* kPageTitleFont = "Arial-Black";
inline constexpr double kPageTitleSize = 18;
inline constexpr engine::Color kTitleBlue = engine::Color::rgb255(1, 123, 193);
inline constexpr engine::Color kNewBadgeBlue = engine::Color::rgb255(0, 90, 220);
// The dark translucent ground of the menu and list tables.
inline constexpr engine::Color kTableGround{0.1, 0.1, 0.1, 0.6};

// A size in points multiplied by the phone's button scale factors.
struct ScaledSize {
  double w = 0, h = 0;
};
[[nodiscard]] ScaledSize scaled(const ViewContext& app, double w, double h);

// The view's title, centred in the title bar in the page-title font and the title blue.
engine::TextPtr addPageTitle(engine::Display& display, engine::Group* parent,
                             const std::string& text);

enum class BarEnd { Left, Right };

// A two-image button at one end of the title bar (scaled by the button scale factors).
engine::ButtonPtr addTitleBarButton(const ViewContext& app, engine::Group* parent, BarEnd end,
                                    const std::string& normal, const std::string& pressed, double w,
                                    double h, std::function<void()> onRelease);

// Slides `obj` by `dx` points over 250 ms; `done` runs at the end unless the object was removed.
void slideBy(engine::Engine& engine, const engine::ObjectPtr& obj, double dx,
             std::function<void()> done = {});
// Slides `obj` to x = `x` over 250 ms.
void slideTo(engine::Engine& engine, const engine::ObjectPtr& obj, double x,
             std::function<void()> done = {});
// Slides `obj` by `dx` and removes it when the slide ends.
void slideAwayBy(engine::Engine& engine, const engine::ObjectPtr& obj, double dx);

// The left edge of a view built for `direction`: 320 from the right, -320 from the left, else 0.
[[nodiscard]] double startOffset(Direction direction);

// The pressed look of a menu or list row: half transparent while pressed. True when the
// touch ends in the row's action (a release or a tap), with the row drawn normally again.
inline bool rowTouchActs(const engine::RowTouchEvent& e) {
  const bool pressed = e.phase == engine::RowPhase::Press;
  if (e.row) e.row->setAlpha(pressed ? 0.5 : 1);
  return e.phase == engine::RowPhase::Release || e.phase == engine::RowPhase::Tap;
}

// The scroll view of a phone page's content: the area under the title bar, masked.
[[nodiscard]] engine::ScrollViewOptions contentScrollOptions();

// A near-invisible strip where the tab bar stands that takes the touches and taps on it: a page
// sliding over a list must not let them reach the list beneath.
void addTabBarShield(engine::Display& display, engine::Group* parent);

// The table of a phone menu or list: the content area under the title bar, masked, with its
// row events sent to `view`. The view is held weakly, so a row event after it went does nothing.
template <class View>
engine::TableViewOptions contentTableOptions(std::weak_ptr<View> view,
                                             void (View::*render)(const engine::RowRenderEvent&),
                                             void (View::*touch)(const engine::RowTouchEvent&)) {
  engine::TableViewOptions options;
  options.left = 0;
  options.top = kTitleBarHeight;
  options.width = kScreenWidth;
  options.height = kContentHeight;
  options.backgroundColor = kTableGround;
  options.maskFile = "images/brevioMask.png";
  options.onRowRender = [view, render](const engine::RowRenderEvent& e) {
    if (auto self = view.lock()) ((*self).*render)(e);
  };
  options.onRowTouch = [view, touch](const engine::RowTouchEvent& e) {
    if (auto self = view.lock()) ((*self).*touch)(e);
  };
  return options;
}

}  // namespace phone
}  // namespace brevio
