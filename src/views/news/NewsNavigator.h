#pragma once
// What the news views are told and may ask of the main scene that holds them, on a phone and on
// a tablet. The scene keeps the navigation state (`aboutDepth`), the list's saved scroll
// position and the news fetcher; a view only draws itself and asks the scene where to go next.

#include <string>

#include "engine/display/Group.h"
#include "views/navigation/PhoneChrome.h"
#include "views/news/NewsFeedFetch.h"
#include "records/news/RssFeed.h"
#include "engine/widgets/MomentumScroller.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class NewsListView;
class TabletNewsListView;

class PhoneNewsNavigator {
 public:
  virtual ~PhoneNewsNavigator() = default;

  [[nodiscard]] virtual const ViewContext& context() = 0;
  // Where the news views are put (the scene's root group).
  [[nodiscard]] virtual engine::Group& viewLayer() = 0;
  // Brings the group with the title rule and the tab bar to the front.
  virtual void bringTopToFront() = 0;
  [[nodiscard]] virtual NewsFeedFetch& newsFetch() = 0;
  // The page test: the user is on the news list (about page, depth 2) and it is `list`.
  [[nodiscard]] virtual bool showsNewsList(const NewsListView& list) const = 0;
  // The list table's content offset when a row opened an article.
  [[nodiscard]] virtual double& savedNewsOffset() = 0;

  // The news list, from its parent page (in place) or back from an article (left).
  virtual void showNewsList(Direction direction) = 0;
  // The article of a tapped row slides in over the list.
  virtual void showNewsArticle(const RssItem& item) = 0;
  // The news list's back button: the About page comes back from the left.
  virtual void backFromNewsList() = 0;
};

class TabletNewsNavigator {
 public:
  virtual ~TabletNewsNavigator() = default;

  [[nodiscard]] virtual const ViewContext& context() = 0;
  // The main area's panels of the news list and of the article.
  [[nodiscard]] virtual engine::Group& newsListPanel() = 0;
  [[nodiscard]] virtual engine::Group& articlePanel() = 0;
  // The group of the header strip's buttons; views add theirs here.
  [[nodiscard]] virtual engine::Group& headerButtons() = 0;
  // Removes every button of the header strip (back, star, toggle, Edit).
  virtual void clearHeaderButtons() = 0;
  virtual void setHeaderTitle(const std::string& title) = 0;
  [[nodiscard]] virtual MomentumScroller& scroller() = 0;
  // A side-bar panel is open: rows ignore taps.
  [[nodiscard]] virtual bool panelOpen() const = 0;
  [[nodiscard]] virtual NewsFeedFetch& newsFetch() = 0;
  // The page test: the user is on the news list ("about", depth 1) and it is `list`.
  [[nodiscard]] virtual bool showsNewsList(const TabletNewsListView& list) const = 0;
  // The news list panel's vertical position when a row opened an article.
  [[nodiscard]] virtual double& savedNewsPanelY() = 0;

  // The news list: menu entry 8 (in place) or back from an article (left).
  virtual void showNewsList(Direction direction) = 0;
  // The article of a tapped row slides in over the list.
  virtual void showNewsArticle(const RssItem& item) = 0;
};

}  // namespace brevio
