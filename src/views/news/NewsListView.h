#pragma once
// The phone's news list (`showNewsList`): the header "NEWS" with its one-shot back button,
// "Loading..." until rows replace it, and a table of the feed's items from the second on. A row
// opens the article once; the list is inactive afterwards. One guard is shared by the back
// button and the rows.

#include <memory>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/widgets/TableView.h"
#include "views/news/NewsNavigator.h"
#include "views/news/NewsRows.h"

namespace brevio {

inline constexpr std::string_view kNewsListTitle = "NEWS";
inline constexpr std::string_view kNewsLoadingText = "Loading...";

class NewsListView : public std::enable_shared_from_this<NewsListView> {
 public:
  // Builds the list into the navigator's view layer, 320 points to the right (in place) or to
  // the left (`Left`); the caller slides it in and then calls load().
  static std::shared_ptr<NewsListView> create(PhoneNewsNavigator& nav, Direction direction);
  explicit NewsListView(PhoneNewsNavigator& nav) : nav_(nav) {}

  // Gets the rows: a download from the parent page, the cached copy back from an article. Rows
  // reach the list only while the navigator still shows it.
  void load(Direction direction);
  // Replaces "Loading..." by the rows of `items`.
  void showItems(std::vector<RssItem> items);

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const engine::TableViewPtr& table() const { return table_; }
  [[nodiscard]] bool active() const { return guard_.isUp(); }

  // The list slides by `dx` and is removed at the end; it answers nothing more.
  void slideAway(double dx);

 private:
  void build();
  void renderRow(const engine::RowRenderEvent& e);
  void onRowTouch(const engine::RowTouchEvent& e);
  void onBack();

  PhoneNewsNavigator& nav_;
  Direction direction_ = Direction::InPlace;
  OneShotGuard guard_;
  std::vector<RssItem> items_;
  std::vector<NewsRow> rows_;
  engine::GroupPtr group_;
  engine::TextPtr loading_;
  engine::TableViewPtr table_;
  engine::ButtonPtr back_;
};

}  // namespace brevio
