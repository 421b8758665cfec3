#pragma once
// A modal panel of the tablet's side bar (Preferences, Information, Add Post): a dimming layer
// over the whole screen that swallows every touch, and the panel that slides up over it with its
// box image, its closing button ("Done", "Cancel" for Add Post) and its title. The panel's own
// page fills `content()`; the frame opens, closes and removes everything at the end.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/widgets/Button.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

enum class SidePanelKind { Post, Info, Prefs };

// The side-bar button that opens a panel and what the panel shows.
struct SidePanelSpec {
  const char* id;       // "post", "info", "prefs"
  const char* image;    // the side-bar button
  const char* pressed;  // its pressed image
  double buttonW, buttonH;
  const char* title;  // the panel's title
  const char* box;    // the panel's box image
  double boxW, boxH;
  const char* closeLabel;  // the closing button's label
};

[[nodiscard]] const SidePanelSpec& sidePanelSpec(SidePanelKind kind);

class SidePanelView : public std::enable_shared_from_this<SidePanelView> {
 public:
  static constexpr engine::Ms kFadeTime{200};
  static constexpr engine::Ms kSlideTime{200};

  // Builds the panel of `kind` one content height below its place in `layer`, with the dimming
  // layer under it, and starts the fade and the slide up. `onClosing` runs once, at the release
  // of the closing button; `onClosed` when the panel and the layer have gone.
  static std::shared_ptr<SidePanelView> open(const ViewContext& app, engine::Group& layer,
                                             SidePanelKind kind, std::function<void()> onClosing,
                                             std::function<void()> onClosed);
  SidePanelView(const ViewContext& app, SidePanelKind kind) : app_(app), kind_(kind) {}

  [[nodiscard]] SidePanelKind kind() const { return kind_; }
  // Where the panel's page puts its content (coordinates of the screen at the panel's place).
  [[nodiscard]] engine::Group& content() { return *content_; }
  [[nodiscard]] const engine::GroupPtr& panel() const { return panel_; }
  [[nodiscard]] bool closing() const { return closing_; }
  // The closing button's release: once per opening.
  void close();
  // Removes the panel and the dimming layer at once (the scene's clean-up).
  void remove();

 private:
  void build(engine::Group& layer);

  const ViewContext& app_;
  SidePanelKind kind_;
  bool closing_ = false;
  std::function<void()> onClosing_, onClosed_;
  engine::RectPtr dim_;
  engine::GroupPtr panel_, content_;
  engine::ButtonPtr closeButton_;
};

}  // namespace brevio
