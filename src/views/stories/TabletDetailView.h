#pragma once
// The tablet's story detail (`showStoryDetail` on a tablet): the detail panel of the main area
// with the expiry bar, the heading, the text, the contact buttons on their card and the share
// button, scrolled by the momentum scroller; the back button and the star in the header strip,
// and the title in the header. The texts come from detailTexts, the actions from DetailActions,
// as on the phone.

#include <memory>

#include "engine/widgets/Button.h"
#include "views/navigation/TabletNavigator.h"
#include "rules/stories/DetailText.h"
#include "views/stories/StoryDetailView.h"

namespace brevio {

class TabletDetailView : public std::enable_shared_from_this<TabletDetailView> {
 public:
  // Empties the detail panel, builds the view of `record` (opened on list `categoryIndex`)
  // 330 points to the right and slides it in over the list panel, which slides out and is
  // emptied at the end.
  static std::shared_ptr<TabletDetailView> create(TabletNavigator& nav, int categoryIndex,
                                                  DetailRecord record);
  // The same opened from the calendar's day rows: the month panel slides out with the list
  // panel, both stay filled off screen, and the back button brings them back.
  static std::shared_ptr<TabletDetailView> createFromMonth(TabletNavigator& nav,
                                                           DetailRecord record);
  TabletDetailView(TabletNavigator& nav, int categoryIndex, DetailRecord record);
  [[nodiscard]] bool fromMonth() const { return fromMonth_; }

  [[nodiscard]] const DetailTexts& texts() const { return texts_; }
  [[nodiscard]] int categoryIndex() const { return index_; }
  [[nodiscard]] const engine::GroupPtr& content() const { return content_; }

  // The card behind the contact buttons: 100 high with the e-mail button alone, 30 more for
  // each further button.
  [[nodiscard]] static double cardHeight(int contactButtons) {
    return 100 + 30 * (contactButtons - 1);
  }

 private:
  void build();
  void buildHeader();
  double buildBody();
  double addButton(double centreY, const std::string& label, std::function<void()> action);
  void onBack();
  void onStar();

  TabletNavigator& nav_;
  int index_;
  DetailRecord record_;
  DetailTexts texts_;
  OneShotGuard backGuard_;
  bool fromMonth_ = false;
  engine::GroupPtr content_;
  engine::ButtonPtr back_, star_;
};

}  // namespace brevio
