#pragma once
// A phone category list (`createBrevio2`): one entry of the category menu as a table of story
// rows with "NEW" badges, the Workshops date headers or the Favourites headings, the back button,
// the month or map toggle, and the Favourites list's Edit button and delete buttons. One guard
// is shared by the back button and the rows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/TableView.h"
#include "views/main_screen/ListToggle.h"
#include "views/main_screen/PhoneRows.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

class CategoryListView : public std::enable_shared_from_this<CategoryListView> {
 public:
  // What the toggle of the Workshops or the Rudovi Veza list offers.
  using ToggleMode = ListToggleMode;

  // Builds list `categoryIndex` (1 to 7) into the navigator's view layer and slides it in.
  // `extra` "courses" starts the Workshops list in month mode.
  static std::shared_ptr<CategoryListView> create(PhoneNavigator& nav, int categoryIndex,
                                                  Direction direction,
                                                  const std::optional<std::string>& extra);
  CategoryListView(PhoneNavigator& nav, int categoryIndex) : nav_(nav), index_(categoryIndex) {}

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const engine::TableViewPtr& table() const { return table_; }
  [[nodiscard]] int categoryIndex() const { return index_; }
  [[nodiscard]] bool editMode() const { return editMode_; }
  [[nodiscard]] ToggleMode toggleMode() const { return toggleMode_; }

  // The list slides by `dx` and is removed at the end.
  void slideAway(double dx);

 private:
  void build(Direction direction, const std::optional<std::string>& extra);
  void buildButtons(const std::optional<std::string>& extra);
  void buildTable();
  void buildEmptyTexts();
  void renderRow(const engine::RowRenderEvent& e);
  void renderHeader(const engine::RowRenderEvent& e, const ListRowModel& row);
  void onRowTouch(const engine::RowTouchEvent& e);
  void onBack();
  void onToggle();
  void onEdit();
  void deleteFavourite(const std::string& storyID);

  PhoneNavigator& nav_;
  int index_;
  OneShotGuard guard_;
  bool editMode_ = false;
  ToggleMode toggleMode_ = ToggleMode::List;
  std::vector<ListRowModel> rows_;
  engine::GroupPtr group_;
  engine::TableViewPtr table_;
  engine::ButtonPtr back_, toggle_, edit_;
};

}  // namespace brevio
