#pragma once
// A push button made of two images: the normal one, and the pressed one that shows from the
// touch's beginning to its end (while the finger is on the button). The release handler runs
// when the touch ends on the button. The button's origin is its centre. The touch follows the
// engine's press (engine/widgets/Press.h): leaving the button shows the normal image, and inside
// a scroll view a drag past the threshold cancels the press and scrolls the view.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/widgets/Press.h"
#include "engine/widgets/ScrollView.h"

namespace engine {

struct ButtonOptions {
  std::string defaultFile;  // the normal image
  std::string overFile;     // the pressed image; empty: the normal one stays
  double width = 0, height = 0;
  std::string label;
  TextStyle labelStyle{"HelveticaNeue-Bold", 16, Color{0, 0, 0, 1}, TextAlign::Center};
  std::function<void()> onPress;    // the touch began
  std::function<void()> onRelease;  // the touch ended on the button
};

class Button : public Group {
  struct Token {};

 public:
  // A button in `parent` (nullptr: on the stage, on top).
  static std::shared_ptr<Button> create(Engine& engine, Group* parent, ButtonOptions options);
  Button(Token, Engine& engine, ButtonOptions options);

  [[nodiscard]] bool isPressed() const { return pressed_; }
  void setLabel(const std::string& label);
  [[nodiscard]] const TextPtr& label() const { return label_; }
  // Swaps the images (the pressed state is kept).
  void setImages(const std::string& defaultFile, const std::string& overFile);
  // A disabled button ignores touches.
  void setEnabled(bool on) { enabled_ = on; }
  [[nodiscard]] bool enabled() const { return enabled_; }

 private:
  void setUp();
  bool onTouch(const TouchEvent& e);
  void show(bool pressed);
  [[nodiscard]] bool inside(double cx, double cy) const;

  Engine& engine_;
  ButtonOptions options_;
  ImagePtr normal_, over_;
  TextPtr label_;
  bool pressed_ = false;
  bool enabled_ = true;
  std::unique_ptr<Press> press_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace engine
