// Fuzzes the reading of the address lookup's reply, which comes from a server outside our
// control: any bytes give a place or none, never a crash, and a place given is a real coordinate.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/geo/Geocoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto place = engine::Geocoder::firstPlace(body)) {
    if (!std::isfinite(place->latitude) || !std::isfinite(place->longitude) ||
        std::fabs(place->latitude) > 90 || std::fabs(place->longitude) > 180) {
      __builtin_trap();
    }
  }
  return 0;
}
