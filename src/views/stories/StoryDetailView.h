#pragma once
// The phone's story detail (`showStoryDetail`): the header with the back button, the title and
// the star, and a scrolling body with the expiry bar, the heading, the text, the contact rows
// and the share row. The texts come from detailTexts; this view only lays them out and acts.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "records/story/Story.h"
#include "rules/stories/DetailText.h"
#include "rules/stories/Favourites.h"
#include "views/navigation/PhoneNavigator.h"

namespace brevio {

class StoryDetailView : public std::enable_shared_from_this<StoryDetailView> {
 public:
  // Builds the detail 320 points to the right, in the navigator's view layer; nullptr when the
  // position holds no story. The caller slides it in with slideIn().
  static std::shared_ptr<StoryDetailView> create(PhoneNavigator& nav, int categoryIndex,
                                                 std::size_t itemIndex);
  // The same for a record given whole (a story that has left the list since its row was drawn).
  static std::shared_ptr<StoryDetailView> create(PhoneNavigator& nav, int categoryIndex,
                                                 DetailRecord record);
  StoryDetailView(PhoneNavigator& nav, int categoryIndex, DetailRecord record);

  // Opened from the calendar's day list of `dayText`: the back button brings that day list back
  // instead of the category list.
  void openedFromDay(std::string dayText) { dayText_ = std::move(dayText); }
  [[nodiscard]] const std::optional<std::string>& dayText() const { return dayText_; }

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const DetailTexts& texts() const { return texts_; }
  [[nodiscard]] int categoryIndex() const { return index_; }

  // Slides 320 points left into place; `done` runs at the end.
  void slideIn(std::function<void()> done);
  // Slides by `dx` and is removed at the end.
  void slideAway(double dx);

 private:
  void build();
  void buildHeader();
  double buildBody(engine::Group& content);
  double addRow(engine::Group& content, double top, const std::string& label,
                std::function<void()> action);
  void onBack();
  void onStar();
  void onEmail();
  void onPhone();
  void onWeb();
  void onShare();

  PhoneNavigator& nav_;
  int index_;
  DetailRecord record_;
  DetailTexts texts_;
  std::optional<std::string> dayText_;
  OneShotGuard backGuard_;
  engine::GroupPtr group_;
  engine::ButtonPtr back_, star_;
  engine::ScrollViewPtr body_;
};

}  // namespace brevio
