#pragma once
// The tablet's side menu (`createMainBrevio`): the eight entries of the category codes in the
// side bar, each with its selection rectangle, its title and (entries 1 to 7) its count label.
// A release on an entry moves the highlight to it and asks the scene to select it; the scene's
// guard may refuse the selection, the highlight moves all the same. Built once per scene; only
// its highlight and its labels change.

#include <array>
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class SideMenuView : public std::enable_shared_from_this<SideMenuView> {
 public:
  static constexpr int kEntries = 8;
  static constexpr double kFirstEntryHeight = 23, kEntryHeight = 20;

  // The menu in `parent` from `top` down; `onSelect` gets the released entry's index (1 to 8).
  static std::shared_ptr<SideMenuView> create(const ViewContext& app, engine::Group* parent,
                                              double top, std::function<void(int)> onSelect);
  SideMenuView(const ViewContext& app, std::function<void(int)> onSelect)
      : app_(app), onSelect_(std::move(onSelect)) {}

  // Draws entry `index` (1 to 8) selected and every other one unselected; 0 selects none.
  void highlight(int index);
  [[nodiscard]] int highlighted() const { return selected_; }
  // Rewrites the count label of entry `index` (1 to 7) as "(n)", its left edge where it was.
  void setCount(int index, int n);
  // The shown count label of entry `index` (1 to 7); nullptr for entry 8.
  [[nodiscard]] const engine::TextPtr& countLabel(int index) const;
  // The entry's selection rectangle (for tests that tap it).
  [[nodiscard]] const engine::RectPtr& selectionRect(int index) const;

 private:
  struct Entry {
    engine::RectPtr rect;
    engine::TextPtr title;
    engine::TextPtr count;
  };
  void build(engine::Group* parent, double top);
  void drawEntry(int index, bool selected);

  const ViewContext& app_;
  std::function<void(int)> onSelect_;
  std::array<Entry, kEntries> entries_{};
  int selected_ = 0;
};

}  // namespace brevio
