#pragma once
// The app tells phones from tablets by the device's model name. Not every place uses the same
// test: content scaling and the launch image look for "iPad" alone, everything else for both
// tablet models.

#include <string>

namespace brevio {

[[nodiscard]] inline bool isTabletModel(const std::string& model) {
  return model == "iPad" || model == "iPad3";
}
[[nodiscard]] inline bool letterboxesContent(const std::string& model) { return model == "iPad"; }

}  // namespace brevio
