#pragma once
// Easing curves as named pure functions of progress p in [0, 1]; each maps 0 to 0 and 1 to 1.

namespace engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo };

[[nodiscard]] double linear(double p);
[[nodiscard]] double inQuad(double p);
[[nodiscard]] double outQuad(double p);
[[nodiscard]] double inOutQuad(double p);
[[nodiscard]] double inExpo(double p);
[[nodiscard]] double outExpo(double p);
[[nodiscard]] double inOutExpo(double p);
[[nodiscard]] double ease(Easing e, double p);

}  // namespace engine
