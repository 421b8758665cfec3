#pragma once
// The phone's About page: the title "ABOUT", the maker's three paragraphs, the news button
// ("Latest from " and the maker's web address), which works once per build, and the feedback
// button, which opens the survey page in the browser on every release. The contents scroll, so
// that paragraphs of any length fit. Each build is a group of its own in the About layer.

#include <functional>
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "views/navigation/PhoneChrome.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class AboutPage : public std::enable_shared_from_this<AboutPage> {
 public:
  // Builds the page into `layer`, in place or coming in from `direction`; `openNews` runs on
  // the first release of the news button.
  static std::shared_ptr<AboutPage> create(const ViewContext& app, engine::Group& layer,
                                           Direction direction,
                                           std::function<void()> openNews);
  AboutPage(const ViewContext& app, std::function<void()> openNews)
      : app_(app), openNews_(std::move(openNews)) {}

  // Slides by `dx` and is removed at the end.
  void slideAway(double dx);

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }

 private:
  void build(engine::Group& layer, Direction direction);
  engine::ButtonPtr addButton(engine::Group& content, double top, const std::string& label,
                              std::function<void()> onRelease);
  void onNews();
  void onFeedback();

  const ViewContext& app_;
  std::function<void()> openNews_;
  OneShotGuard newsGuard_;
  engine::GroupPtr group_;
  engine::ScrollViewPtr scroll_;
  engine::ButtonPtr news_, feedback_;
};

}  // namespace brevio
