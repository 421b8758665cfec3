#pragma once
// A colour with components from 0 to 1.

namespace engine {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
  // From 0..255 components, as screens are usually specified.
  static constexpr Color rgb255(int r, int g, int b, double a = 1) {
    return Color{r / 255.0, g / 255.0, b / 255.0, a};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
