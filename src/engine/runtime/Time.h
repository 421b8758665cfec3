#pragma once
// Engine time: milliseconds since the engine started. App code never reads the wall clock.

#include <chrono>
#include <cstdint>

namespace engine {

using Ms = std::chrono::milliseconds;

// The engine's frame period: 60 frames a second, rounded to whole milliseconds.
inline constexpr Ms kFramePeriod{16};

}  // namespace engine
