#pragma once
// The phone's button scale factors: they keep button images in proportion when the content is
// stretched by different factors in x and y.

namespace brevio {

struct ButtonScale {
  double x = 1;
  double y = 1;
};

// `sx` and `sy` are the content scale in x and y (content points per device pixel).
[[nodiscard]] ButtonScale buttonScaleFor(double sx, double sy);

}  // namespace brevio
