#pragma once
// The phone's Preferences page: the title "PREFERENCES", the contents in a scroll view under
// the title bar, and the header strip over the title bar whose tap gate keeps a touch there
// from toggling a region row scrolled beneath it. Each build is a group of its own in the
// scene's Preferences layer, so that the end of an older page's slide removes only that page.

#include <memory>

#include "engine/widgets/ScrollView.h"
#include "views/navigation/PhoneChrome.h"
#include "views/pages/PageHost.h"
#include "views/pages/PreferencesContent.h"

namespace brevio {

class PreferencesPage : public std::enable_shared_from_this<PreferencesPage> {
 public:
  // Builds the page into `layer`, in place or coming in from `direction`. The changed flag
  // starts cleared and the tap gate open.
  static std::shared_ptr<PreferencesPage> create(PageHost& host, engine::Group& layer,
                                                 Direction direction);
  explicit PreferencesPage(PageHost& host) : host_(host) {}
  ~PreferencesPage();

  // The page slides out by `dx` and is removed at the end; at once the flags are saved and,
  // after a region tap, "Reload News?" is asked.
  void leave(double dx);
  // Before the Post overlay: the flags are saved, nothing else; the page stays.
  void saveQuietly() { content_->save(); }

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] const PreferencesContent& content() const { return *content_; }
  [[nodiscard]] bool gateOpen() const { return gateOpen_; }

 private:
  void build(engine::Group& layer, Direction direction);
  void buildStrip();

  PageHost& host_;
  engine::GroupPtr group_;
  engine::ScrollViewPtr scroll_;
  std::shared_ptr<PreferencesContent> content_;
  bool gateOpen_ = true;
  engine::TimerId reopen_ = 0;
};

}  // namespace brevio
