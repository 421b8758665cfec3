#pragma once
// A vertical list of rows of any height that scrolls with momentum. Rows are drawn lazily: the
// render callback fills a row's group when the row comes into view, and the group is released
// when the row is far out of view, so a row drawn later shows the state of that moment.
//
// The table's origin is its top-left corner (placed at left, top); rows are 0-based. A touch on
// a row sends Press once it has rested for kPressDelay, then Release when it lifts; a touch that
// lifts sooner sends Tap. A touch that drags scrolls the table and sends no Release or Tap (a
// Press already sent is followed by Cancelled). Category rows get no row events. The mouse wheel
// over the table scrolls it within its ends, unless a finger holds it.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/widgets/ScrollIndicator.h"
#include "engine/widgets/ScrollMotion.h"

namespace engine {

struct RowOptions {
  double height = 56;
  Color rowColor{1, 1, 1, 1};
  Color lineColor{0.87, 0.87, 0.87, 1};  // the separator under the row
  bool isCategory = false;
};

struct RowRenderEvent {
  Group& row;  // origin at the row's top-left; holds the row's background and line already
  std::size_t index;
  double width, height;
  bool isCategory;
};

enum class RowPhase { Press, Release, Tap, Cancelled };

struct RowTouchEvent {
  RowPhase phase;
  std::size_t index;
  Group* row;  // the row's group, or nullptr when it is not drawn
};

struct TableViewOptions {
  double left = 0, top = 0, width = 320, height = 480;
  Color backgroundColor{1, 1, 1, 1};
  bool hideBackground = false;
  // A mask image centred on the table (white shows); the table is also clipped to its frame.
  std::optional<std::string> maskFile;
  std::function<void(const RowRenderEvent&)> onRowRender;
  std::function<void(const RowTouchEvent&)> onRowTouch;
};

class TableView : public Group {
  struct Token {};

 public:
  // How long a finger rests on a row before the row hears Press.
  static constexpr Ms kPressDelay{100};
  // How far a finger moves before the touch becomes a drag.
  static constexpr double kDragSlop = 10;

  // A table in `parent` (nullptr: on the stage, on top).
  static std::shared_ptr<TableView> create(Engine& engine, Group* parent, TableViewOptions options);
  TableView(Token, Engine& engine, TableViewOptions options);
  ~TableView() override;

  // Appends a row; returns its index. It is drawn now if it lands in view.
  std::size_t insertRow(const RowOptions& row = {});
  [[nodiscard]] std::size_t rowCount() const { return rows_.size(); }
  // Removes every row and scrolls back to the top.
  void deleteAllRows();
  // Draws every drawn row again with the render callback.
  void reloadData();
  // Draws one row again, if it is drawn.
  void reloadRow(std::size_t index);

  // The content's vertical position: 0 at the top, negative as the rows scroll up.
  [[nodiscard]] double contentOffset() const { return motion_.offset(); }
  // Moves the content there at once (clamped), without animation, stopping any scrolling.
  void setContentOffset(double offset);
  // The height of all rows together.
  [[nodiscard]] double contentHeight() const { return contentHeight_; }
  [[nodiscard]] double viewWidth() const { return options_.width; }
  [[nodiscard]] double viewHeight() const { return options_.height; }
  // The top of row `index` in content coordinates.
  [[nodiscard]] double rowTop(std::size_t index) const { return rows_.at(index).top; }

  // The group of a drawn row, or nullptr.
  [[nodiscard]] Group* rowGroup(std::size_t index) const;
  [[nodiscard]] std::size_t renderedCount() const { return rendered_.size(); }
  [[nodiscard]] bool isDragging() const { return gesture_ && gesture_->dragging; }
  // Gliding or springing back after a release.
  [[nodiscard]] bool isScrolling() const { return motion_.animating(); }

 private:
  struct Row {
    RowOptions options;
    double top = 0;
  };
  struct Gesture {
    std::uint64_t touchId = 0;
    std::optional<std::size_t> row;  // the row the touch began on
    bool dragging = false;
    bool pressSent = false;
    bool stoppedScroll = false;  // the touch stopped a glide: it makes no row event
    TimerId pressTimer = 0;
  };

  void setUp();
  bool onTouch(const TouchEvent& e);
  bool onWheel(const WheelEvent& e);
  void onFrame(Ms t);
  void applyOffset();
  void updateRows();
  void renderRow(std::size_t index);
  void releaseRow(std::size_t index);
  void updateRange();
  [[nodiscard]] std::optional<std::size_t> rowAt(double contentY) const;
  void sendRowEvent(RowPhase phase, std::size_t index);
  void endGesture();

  Engine& engine_;
  TableViewOptions options_;
  RectPtr background_;
  GroupPtr content_;
  std::vector<Row> rows_;
  double contentHeight_ = 0;
  std::map<std::size_t, GroupPtr> rendered_;
  ScrollMotion motion_;
  std::optional<Gesture> gesture_;
  ListenerId frame_ = 0;
  std::unique_ptr<ScrollIndicator> indicator_;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace engine
