#pragma once
// A tablet category list (`createCategoryList`): one entry of the side menu as rows stacked in
// the list panel of the main area, scrolled by the momentum scroller, with "NEW" badges, the
// Workshops date headers or the Favourites headings, the month or map toggle in the header
// strip, and the Favourites list's Edit button and delete buttons.
//
// Rows do not take touches, so the scroller under them hears every drag; a row acts on a tap
// while the list is not being dragged, no map is shown and no side-bar panel is open, and it
// acts on the story's id against the current results.

#include <memory>
#include <optional>
#include <vector>

#include "engine/widgets/Button.h"
#include "views/main_screen/ListToggle.h"
#include "views/main_screen/PhoneRows.h"
#include "views/navigation/TabletNavigator.h"

namespace brevio {

class TabletListView : public std::enable_shared_from_this<TabletListView> {
 public:
  // Empties the list panel and builds list `categoryIndex` (1 to 7) into it.
  static std::shared_ptr<TabletListView> create(TabletNavigator& nav, int categoryIndex,
                                                Direction direction);
  TabletListView(TabletNavigator& nav, int categoryIndex) : nav_(nav), index_(categoryIndex) {}

  [[nodiscard]] int categoryIndex() const { return index_; }
  [[nodiscard]] bool editMode() const { return editMode_; }
  [[nodiscard]] ListToggleMode toggleMode() const { return toggleMode_; }
  // This build's content in the list panel.
  [[nodiscard]] const engine::GroupPtr& content() const { return content_; }
  // Puts the toggle back in list mode (a side-bar panel closed the map over it).
  void resetToggle();
  // Puts the header button back in its current mode (after a detail opened from the month view
  // had the header strip to itself).
  void restoreHeaderButton() { buildHeaderButton(); }

  // Row heights by the number of lines the title takes: one, two, three or more (a longer title
  // is cut to three lines).
  static constexpr double kRowHeight = 20, kTallRowHeight = 30, kTallestRowHeight = 40;
  static constexpr int kMostTitleLines = 3;
  static constexpr double kHeaderRowHeight = 14;
  static constexpr double kRowWidth = 240;
  [[nodiscard]] static double rowHeightFor(int titleLines);

 private:
  struct Row {
    ListRowModel model;
    std::optional<DetailRecord> record;  // what the row was drawn from
    engine::GroupPtr group;
    engine::TextPtr title;
    engine::ButtonPtr deleteButton;
  };

  void build(Direction direction);
  void buildHeaderButton();
  double addStoryRow(std::size_t i, double top);
  double addHeaderRow(std::size_t i, double top);
  void buildEmptyTexts();
  void onRowTap(std::size_t i);
  void onToggle();
  void onEdit();
  void deleteFavourite(const std::string& storyID);

  TabletNavigator& nav_;
  int index_;
  bool editMode_ = false;
  bool deleting_ = false;
  ListToggleMode toggleMode_ = ListToggleMode::List;
  std::vector<Row> rows_;
  engine::GroupPtr content_;
  engine::ButtonPtr toggle_, edit_;
};

}  // namespace brevio
