#pragma once
// The tablet's news list (`showNewsList`, menu entry 8): "Loading..." until rows replace it, then
// the feed's items from the second on, stacked in the news list panel and scrolled by the
// momentum scroller. A row acts on a tap while the list is not being dragged and no side-bar
// panel is open; after a tap, taps rest for 250 ms, so a double tap opens one article.

#include <memory>
#include <vector>

#include "engine/display/Text.h"
#include "views/news/NewsNavigator.h"
#include "views/news/NewsRows.h"

namespace brevio {

class TabletNewsListView : public std::enable_shared_from_this<TabletNewsListView> {
 public:
  // How long taps rest after a row opened an article.
  static constexpr engine::Ms kTapLock{250};
  static constexpr double kRowWidth = 240, kRowHeight = 20;

  // Empties the news list panel and clears the header strip, then builds into the panel (with
  // `Left`, 330 points to the left, sliding in); the caller then calls load().
  static std::shared_ptr<TabletNewsListView> create(TabletNewsNavigator& nav,
                                                    Direction direction);
  explicit TabletNewsListView(TabletNewsNavigator& nav) : nav_(nav) {}
  ~TabletNewsListView();

  // Gets the rows, as on a phone: a download from the menu, the cached copy back from an article.
  void load(Direction direction);
  // Replaces "Loading..." by the rows of `items`.
  void showItems(std::vector<RssItem> items);

  [[nodiscard]] const engine::GroupPtr& content() const { return content_; }
  [[nodiscard]] bool tapsEnabled() const { return tapsEnabled_; }

 private:
  void build();
  void addRow(std::size_t i, double middle);
  void onRowTap(std::size_t i);

  TabletNewsNavigator& nav_;
  Direction direction_ = Direction::InPlace;
  bool tapsEnabled_ = true;
  engine::TimerId tapTimer_ = 0;
  std::vector<RssItem> items_;
  std::vector<NewsRow> rows_;
  engine::GroupPtr content_, rowsGroup_;
  engine::TextPtr loading_;
};

}  // namespace brevio
