#include "engine/motion/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

double linear(double p) { return p; }
double inQuad(double p) { return p * p; }
double outQuad(double p) { return p * (2 - p); }
double inOutQuad(double p) { return p < 0.5 ? 2 * p * p : -1 + (4 - 2 * p) * p; }
// The exponential curves are exact at their ends, where 2^(10(p-1)) alone would not be.
double inExpo(double p) { return p <= 0 ? 0 : p >= 1 ? 1 : std::pow(2, 10 * (p - 1)); }
double outExpo(double p) { return p <= 0 ? 0 : p >= 1 ? 1 : 1 - std::pow(2, -10 * p); }
double inOutExpo(double p) {
  if (p <= 0) return 0;
  if (p >= 1) return 1;
  return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
}

double ease(Easing e, double p) {
  p = std::clamp(p, 0.0, 1.0);
  switch (e) {
    case Easing::Linear:
      return linear(p);
    case Easing::InQuad:
      return inQuad(p);
    case Easing::OutQuad:
      return outQuad(p);
    case Easing::InOutQuad:
      return inOutQuad(p);
    case Easing::InExpo:
      return inExpo(p);
    case Easing::OutExpo:
      return outExpo(p);
    case Easing::InOutExpo:
      return inOutExpo(p);
  }
  return p;
}

}  // namespace engine
