#pragma once
// What a tablet view of the main area is told and may ask of the tablet scene that holds it: the
// panels it draws into, the header strip, the momentum scroller, the modal state, and where to
// go next. The scene keeps the navigation state and the data of its last sync.

#include <cstddef>
#include <string>

#include "engine/display/Group.h"
#include "views/navigation/PhoneChrome.h"
#include "views/navigation/PhoneNavigator.h"
#include "views/navigation/DetailRecord.h"
#include "engine/widgets/MomentumScroller.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class TabletNavigator {
 public:
  virtual ~TabletNavigator() = default;

  [[nodiscard]] virtual const ViewContext& context() = 0;
  // The data of the last sync, the favourites and the saved list position; the same record the
  // phone scene keeps.
  [[nodiscard]] virtual SceneData& data() = 0;

  // The panels of the main area, bottom to top.
  [[nodiscard]] virtual engine::Group& listPanel() = 0;
  [[nodiscard]] virtual engine::Group& detailPanel() = 0;
  // The group of the header strip's buttons (back, star, toggle, Edit); views add theirs here.
  [[nodiscard]] virtual engine::Group& headerButtons() = 0;
  // Removes every button of the header strip.
  virtual void clearHeaderButtons() = 0;
  // Writes the header strip's title, centred over the main area.
  virtual void setHeaderTitle(const std::string& title) = 0;
  [[nodiscard]] virtual MomentumScroller& scroller() = 0;
  // Where a view puts what must stand over the whole scene (the Twitter popup).
  [[nodiscard]] virtual engine::Group* popupParent() = 0;

  // A side-bar panel (or the Post panel) is open: list rows ignore taps.
  [[nodiscard]] virtual bool panelOpen() const = 0;
  // The Rudovi Veza list's map is shown over the list.
  [[nodiscard]] virtual bool mapOpen() const = 0;

  virtual void setBrevioDepth(BrevioDepth depth) = 0;
  [[nodiscard]] virtual BrevioDepth brevioDepth() const = 0;
  virtual void setShowPage(ShowPage page) = 0;
  // `currentPage` becomes "brevio" (a list or a view opened from it).
  virtual void enterBrevioPage() = 0;

  // The builders of the main area.
  virtual void createCategoryList(int categoryIndex, Direction direction) = 0;
  // Opens the detail of the story at `itemIndex` of list `categoryIndex`.
  virtual void showStoryDetail(int categoryIndex, std::size_t itemIndex) = 0;
  // Opens the detail of `record`, a story no longer in the current results (a sync since the
  // row was drawn took it away).
  virtual void showStoryRecord(int categoryIndex, DetailRecord record) = 0;

  // The Workshops list's month toggle and the Rudovi Veza list's map toggle: the month view and
  // the map over the list, and closing them again.
  virtual void openMonthView() = 0;
  virtual void closeMonthView() = 0;
  virtual void openMapView() = 0;
  virtual void closeMapView() = 0;
  // The panel that holds the month view, between the list panel and the detail panel.
  [[nodiscard]] virtual engine::Group& monthPanel() = 0;
  // A course released in the month view's day rows: its detail opened from the calendar (the
  // story with the drawn one's id where it stands now, or the drawn record when it is gone),
  // marking nothing read.
  virtual void showCourseDetail(const Story& drawn) = 0;
  // The back button of a detail opened from the calendar: the month view and the list slide back
  // as they were, with the toggle in month mode.
  virtual void backToMonthView() = 0;

  // Rebuilds the whole scene (after a deleted favourite), keeping `showPage`.
  virtual void reopenScene() = 0;
  // Reads the favourites again and rewrites the side menu's Favourites count.
  virtual void loadFavourites() = 0;
  // Rewrites the side menu's count labels from the scene's data.
  virtual void refreshCountLabels() = 0;
};

}  // namespace brevio
