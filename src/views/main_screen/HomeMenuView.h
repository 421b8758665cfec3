#pragma once
// The phone's category menu (`createHomeMenu`): the title "BREVIO", the reload button with its
// larger touch area, and a table of the seven categories with their counts. Its four parts slide
// and are removed together; a one-shot guard keeps a second row from answering while it leaves.

#include <memory>

#include "engine/widgets/TableView.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

class HomeMenuView : public std::enable_shared_from_this<HomeMenuView> {
 public:
  // Builds the menu into the navigator's top layer, in place or coming in from the left.
  static std::shared_ptr<HomeMenuView> create(PhoneNavigator& nav, Direction direction);
  explicit HomeMenuView(PhoneNavigator& nav) : nav_(nav) {}

  // The four parts slide to x = -320 and are removed.
  void slideAway();
  // The four parts are removed at once.
  void remove();

  [[nodiscard]] const engine::TableViewPtr& table() const { return table_; }

 private:
  void build(Direction direction);
  void buildReload();
  void renderRow(const engine::RowRenderEvent& e);
  void onRowTouch(const engine::RowTouchEvent& e);

  PhoneNavigator& nav_;
  OneShotGuard guard_;
  engine::TableViewPtr table_;
  engine::TextPtr title_;
  engine::GroupPtr reloadImage_;  // the normal and the pressed image
  engine::ImagePtr reloadNormal_, reloadHit_;
  engine::RectPtr reloadArea_;
};

}  // namespace brevio
