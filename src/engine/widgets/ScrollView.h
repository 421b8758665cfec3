#pragma once
// A vertically scrolling area: whatever is put into content() scrolls with momentum inside a
// frame of the given size, springing back at the ends. The origin is the frame's top-left corner
// (placed at left, top). The frame clips its content; a mask image may shape it further. The
// mouse wheel over the view scrolls it within its ends, unless a finger holds it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/widgets/ScrollIndicator.h"
#include "engine/widgets/ScrollMotion.h"

namespace engine {

struct ScrollViewOptions {
  double left = 0, top = 0, width = 320, height = 480;
  // The height the content scrolls through; 0: the content group's own extent.
  double scrollHeight = 0;
  Color backgroundColor{1, 1, 1, 1};
  bool hideBackground = false;
  std::optional<std::string> maskFile;  // centred on the frame
  bool hideScrollBar = false;
};

class ScrollView : public Group {
  struct Token {};

 public:
  static constexpr double kDragSlop = 10;

  // A scroll view in `parent` (nullptr: on the stage, on top).
  static std::shared_ptr<ScrollView> create(Engine& engine, Group* parent,
                                            ScrollViewOptions options);
  ScrollView(Token, Engine& engine, ScrollViewOptions options);
  ~ScrollView() override;

  // The group that scrolls; its origin is the top-left of the content.
  [[nodiscard]] const GroupPtr& content() const { return content_; }
  void setScrollHeight(double h);
  // The height scrolled through: the option, or the content's extent.
  [[nodiscard]] double scrollHeight() const;

  // The content's vertical position: 0 at the top, negative as it scrolls up.
  [[nodiscard]] double contentOffset() const { return motion_.offset(); }
  // Moves the content there at once (clamped), stopping any scrolling.
  void setContentOffset(double offset);
  [[nodiscard]] bool isDragging() const { return dragging_; }
  // Takes over a touch that began on a control inside the view and has moved past the drag
  // threshold: the control has given it up, and the view now drags from where it began.
  void adoptTouch(const TouchEvent& e);
  [[nodiscard]] bool isScrolling() const { return motion_.animating(); }
  // The scroll indicator's bar, or nullptr when the view has none.
  [[nodiscard]] RectPtr scrollBar() const { return indicator_ ? indicator_->bar() : nullptr; }

 private:
  void setUp();
  bool onTouch(const TouchEvent& e);
  bool onWheel(const WheelEvent& e);
  void applyOffset();
  void updateRange();

  Engine& engine_;
  ScrollViewOptions options_;
  RectPtr background_;
  GroupPtr content_;
  std::unique_ptr<ScrollIndicator> indicator_;
  ScrollMotion motion_;
  std::optional<std::uint64_t> touch_;
  bool dragging_ = false;
  ListenerId frame_ = 0;
  bool sawFirstFrame_ = false;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
