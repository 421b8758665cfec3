#pragma once
// What the tablet's side-bar panels show: the Preferences panel (the Preferences contents at
// half size, saved and followed by "Reload News?" on "Done" only after a region tap), the
// Information panel (the maker's paragraphs and the feedback button) and the Add Post panel
// (the post form page in a web view that fades in and out in its final place). The panel frame
// (box, title, closing button, dimming layer, slides) belongs to the tablet scene; these fill
// its content, in the coordinates of the screen at the panel's place.

#include <memory>

#include "engine/display/Group.h"
#include "engine/native/Native.h"
#include "engine/widgets/ScrollView.h"
#include "views/pages/PageHost.h"
#include "views/pages/PreferencesContent.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class PreferencesPanel {
 public:
  // Fills `content`; the changed flag starts cleared.
  static std::shared_ptr<PreferencesPanel> fill(PageHost& host, engine::Group& content);
  // "Done" released.
  void done() { content_->done(); }
  [[nodiscard]] PreferencesContent& content() { return *content_; }

 private:
  engine::ScrollViewPtr scroll_;
  std::shared_ptr<PreferencesContent> content_;
};

class InformationPanel : public std::enable_shared_from_this<InformationPanel> {
 public:
  static std::shared_ptr<InformationPanel> fill(const ViewContext& app, engine::Group& content);
  explicit InformationPanel(const ViewContext& app) : app_(app) {}

 private:
  void build(engine::Group& content);
  void buildFeedback(engine::Group& content, double centreY);

  const ViewContext& app_;
  engine::ScrollViewPtr scroll_;
  engine::ImagePtr feedbackImage_;
};

class AddPostPanel : public std::enable_shared_from_this<AddPostPanel> {
 public:
  static constexpr double kWebWidth = 247, kWebHeight = 246;
  static constexpr engine::Ms kFadeIn{250};
  static constexpr engine::Ms kFadeOut{100};

  // The web view stands centred on the panel in `layer` (which does not slide) and fades in.
  static std::shared_ptr<AddPostPanel> open(const ViewContext& app, engine::Group& layer);
  explicit AddPostPanel(const ViewContext& app) : app_(app) {}
  ~AddPostPanel();

  // "Cancel" released: the web view fades out.
  void fadeOut();
  // The panel's slide has ended, or the scene is cleaned: the web view goes.
  void remove();
  [[nodiscard]] engine::NativeViewId webView() const { return web_; }

 private:
  void build(engine::Group& layer);

  const ViewContext& app_;
  engine::RectPtr place_;
  engine::NativeViewId web_ = 0;
};

}  // namespace brevio
