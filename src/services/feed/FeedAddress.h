#pragma once
// The path of the story feed request, built from the ten region flags.

#include <array>
#include <string>

namespace brevio {

// The most stories one feed request asks for.
inline constexpr int kFeedLimit = 500;

// "/brevio/api/all/limit/500" when Nationwide or no region is chosen, otherwise
// "/brevio/api/regions/" + the chosen region numbers ascending, joined by "," + "/limit/500".
// `flags` are r1..r10, each "1" when chosen (any other text means not chosen); r10 is Nationwide.
[[nodiscard]] std::string feedPath(const std::array<std::string, 10>& flags);

}  // namespace brevio
