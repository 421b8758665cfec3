#pragma once
// What a phone view of the brevio page is told and may ask of the main scene that holds it. The
// scene keeps the navigation state and the data of its last sync; a view only draws itself and
// asks the scene where to go next.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "main_screen/DetailRecord.h"
#include "main_screen/PhoneChrome.h"
#include "main_screen/SyncResults.h"
#include "stories/Favourites.h"

namespace brevio {

class App;

// Which view of the brevio page is shown.
enum class BrevioDepth { Menu, List, Detail, Month, Month2, Maps };

// The scene's data that the views read and change.
struct PhoneSceneData {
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

  [[nodiscard]] virtual App& app() = 0;
  [[nodiscard]] virtual PhoneSceneData& data() = 0;
  // Where lists and details are put (the scene's root group).
  [[nodiscard]] virtual engine::Group& viewLayer() = 0;
  // Where the menu goes (the group with the title rule and the tab bar).
  [[nodiscard]] virtual engine::Group& topLayer() = 0;
  // Brings the group with the title rule and the tab bar to the front.
  virtual void bringTopToFront() = 0;

  virtual void setBrevioDepth(BrevioDepth depth) = 0;
  [[nodiscard]] virtual BrevioDepth brevioDepth() const = 0;
  virtual void setShowPage(const std::string& page) = 0;

  // The builders of the brevio page.
  virtual void createHomeMenu(phone::Direction direction) = 0;
  virtual void createBrevio2(int categoryIndex, phone::Direction direction,
                             const std::optional<std::string>& extra = std::nullopt) = 0;
  virtual void showStoryDetail(int categoryIndex, std::size_t itemIndex) = 0;
  // The detail of a story no longer in list `categoryIndex`, from the record a row was drawn
  // from.
  virtual void showStoryDetailOf(int categoryIndex, DetailRecord record) = 0;
  // The menu's four parts slide to x = -320 and are removed (a list is coming in).
  virtual void slideMenuAway() = 0;
  // The list slides 320 points left and is removed (a detail is coming in).
  virtual void slideListAway(double dx) = 0;

  // Rebuilds the whole scene (after a deleted favourite), keeping `showPage`.
  virtual void reopenScene() = 0;
  // The reload button: the activity indicator, then a feed download that reopens the scene.
  virtual void reloadFeed() = 0;
  // Reads the favourites and the region flags again.
  virtual void loadFavourites() = 0;
};

}  // namespace brevio
