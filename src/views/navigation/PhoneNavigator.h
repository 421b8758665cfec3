#pragma once
// What a phone view of the brevio page is told and may ask of the main scene that holds it. The
// scene keeps the navigation state and the data of its last sync; a view only draws itself and
// asks the scene where to go next.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "views/navigation/DetailRecord.h"
#include "rules/register/SyncResults.h"
#include "rules/stories/Favourites.h"
#include "services/feed/FeedState.h"
#include "views/navigation/PhoneChrome.h"

namespace brevio {

class ViewContext;

// Which view of the brevio page is shown.
enum class BrevioDepth { Menu, List, Detail, Month, Month2, Maps };

// The scene's data that the views read and change.
struct SceneData {
  SyncResults results;
  FavouritesLoad favourites;
  // The list table's content offset when a story row opened a detail; applied to a list built
  // from the left.
  double savedListOffset = 0;
  // The letter of the story last tapped in a list; "none" until a list sets it.
  std::string selectedStoryCat = "none";
};

class PhoneNavigator {
 public:
  virtual ~PhoneNavigator() = default;

  // What the views may use of the app.
  [[nodiscard]] virtual const ViewContext& context() = 0;
  [[nodiscard]] virtual SceneData& data() = 0;
  // Where lists and details are put (the scene's root group).
  [[nodiscard]] virtual engine::Group& viewLayer() = 0;
  // Where the menu goes (the group with the title rule and the tab bar).
  [[nodiscard]] virtual engine::Group& topLayer() = 0;
  // Brings the group with the title rule and the tab bar to the front.
  virtual void bringTopToFront() = 0;

  virtual void setBrevioDepth(BrevioDepth depth) = 0;
  [[nodiscard]] virtual BrevioDepth brevioDepth() const = 0;
  virtual void setShowPage(ShowPage page) = 0;

  // The builders of the brevio page.
  virtual void createHomeMenu(Direction direction) = 0;
  virtual void createBrevio2(int categoryIndex, Direction direction,
                             const std::optional<std::string>& extra = std::nullopt) = 0;
  virtual void showStoryDetail(int categoryIndex, std::size_t itemIndex) = 0;
  // The detail of a story no longer in list `categoryIndex`, from the record a row was drawn
  // from.
  virtual void showStoryDetailOf(int categoryIndex, DetailRecord record) = 0;
  // The menu's four parts slide to x = -320 and are removed (a list is coming in).
  virtual void slideMenuAway() = 0;
  // The list slides by `dx` and is removed (a detail is coming in, or the list is left), with
  // the month view or the map's group over it; the native map is removed first.
  virtual void slideListAway(double dx) = 0;

  // The list toggles: the month view (Workshops) or the map (Rudovi Veza) over the list, and
  // closing them at once, back to depth 2.
  virtual void openMonthView() = 0;
  virtual void closeMonthView() = 0;
  virtual void openMapView() = 0;
  virtual void closeMapView() = 0;
  // The day list of a date text: without a direction it comes in from the right while the list
  // and the month view slide away; with "left" it comes in from the left.
  virtual void createDayList(const std::string& dateText, Direction direction) = 0;
  // The day list slides by `dx` and is removed.
  virtual void slideDayListAway(double dx) = 0;
  // A course opened from the day list of `dayText`: the detail of the story with the drawn
  // story's id where it stands now, or of the drawn record when it is gone. Marks nothing read.
  virtual void showCourseDetail(const Story& drawn, const std::string& dayText) = 0;

  // Rebuilds the whole scene (after a deleted favourite), keeping `showPage`.
  virtual void reopenScene() = 0;
  // The reload button: the activity indicator, then a feed download that reopens the scene.
  virtual void reloadFeed() = 0;
  // Reads the favourites and the region flags again.
  virtual void loadFavourites() = 0;
};

}  // namespace brevio
