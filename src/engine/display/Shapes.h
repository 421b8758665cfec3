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
    w_ = w;
    h_ = h;
  }

  Color fill{1, 1, 1, 1};
  // A vertical gradient from `fill` at the top to this colour at the bottom.
  std::optional<Color> gradientBottom;
  double cornerRadius = 0;
  double strokeWidth = 0;
  Color stroke{0, 0, 0, 1};

 private:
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
    w_ = w;
    h_ = h;
  }

 private:
  std::string file_;
  double w_, h_;
};

using RectPtr = std::shared_ptr<Rect>;
using ImagePtr = std::shared_ptr<Image>;

}  // namespace engine
