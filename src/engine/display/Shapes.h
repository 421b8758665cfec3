#pragma once
// Rectangles (solid, vertical gradient, rounded) and images.

#include <optional>
#include <string>

#include "engine/display/Color.h"
#include "engine/display/DisplayObject.h"

namespace engine {

class Rect : public DisplayObject {
 public:
  Rect(double w, double h) : DisplayObject(ObjectKind::Rect), w_(w), h_(h) {}
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) {
    change(w_, w);
    change(h_, h);
  }
  // Its looks; each setter notes a change as DisplayObject's do.
  [[nodiscard]] const Color& fill() const { return fill_; }
  void setFill(Color c) { change(fill_, c); }
  // A vertical gradient from `fill` at the top to this colour at the bottom.
  [[nodiscard]] const std::optional<Color>& gradientBottom() const { return gradientBottom_; }
  void setGradientBottom(std::optional<Color> c) { change(gradientBottom_, c); }
  [[nodiscard]] double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { change(cornerRadius_, r); }
  [[nodiscard]] double strokeWidth() const { return strokeWidth_; }
  void setStrokeWidth(double w) { change(strokeWidth_, w); }
  [[nodiscard]] const Color& stroke() const { return stroke_; }
  void setStroke(Color c) { change(stroke_, c); }

 private:
  Color fill_{1, 1, 1, 1};
  std::optional<Color> gradientBottom_;
  double cornerRadius_ = 0;
  double strokeWidth_ = 0;
  Color stroke_{0, 0, 0, 1};
  double w_, h_;
};

class Image : public DisplayObject {
 public:
  // `file` is the name the app uses (e.g. "images/backBtn.png"); `w` x `h` the size in points.
  Image(std::string file, double w, double h)
      : DisplayObject(ObjectKind::Image), file_(std::move(file)), w_(w), h_(h) {}
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) {
    change(w_, w);
    change(h_, h);
  }

 private:
  std::string file_;
  double w_, h_;
};

using RectPtr = std::shared_ptr<Rect>;
using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
