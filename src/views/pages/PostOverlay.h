#pragma once
// The phone's Post overlay: the post form page in a native web view, framed by a dark layer
// that swallows every touch and a close bar over the tab bar's place. It slides up over
// whatever page is shown and leaves that page exactly as it was. The close bar starts listening
// 250 ms after the slide begins, so a touch during the slide in does not close it.

#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/native/Native.h"
#include "views/navigation/ViewContext.h"

namespace brevio {

class PostOverlay : public std::enable_shared_from_this<PostOverlay> {
 public:
  // Builds the overlay at the top of `parent` and slides it up; `closed` runs once the closing
  // slide has ended and everything is removed.
  static std::shared_ptr<PostOverlay> open(const ViewContext& app, engine::Group& parent,
                                           std::function<void()> closed = {});
  explicit PostOverlay(const ViewContext& app) : app_(app) {}
  ~PostOverlay();

  // The closing slide; a second call does nothing.
  void close();
  // Removes the web view and the group at once (the scene's clean-up).
  void remove();

  [[nodiscard]] const engine::GroupPtr& group() const { return group_; }
  [[nodiscard]] engine::NativeViewId webView() const { return web_; }
  [[nodiscard]] bool listening() const { return listening_; }

 private:
  void build(engine::Group& parent);
  void buildCloseBar();

  const ViewContext& app_;
  std::function<void()> closed_;
  engine::GroupPtr group_;
  engine::NativeViewId web_ = 0;
  engine::TimerId listen_ = 0;
  bool listening_ = false;
  bool closing_ = false;
};

}  // namespace brevio
