#include "services/feed/FeedAddress.h"

namespace brevio {

std::string feedPath(const std::array<std::string, 10>& flags) {
  const std::string limit = "/limit/" + std::to_string(kFeedLimit);
  const std::string all = "/brevio/api/all" + limit;
  if (flags[9] == "1") return all;
  std::string list;
  for (int i = 0; i < 9; ++i) {
    if (flags[i] != "1") continue;
    if (!list.empty()) list += ',';
    list += std::to_string(i + 1);
  }
  if (list.empty()) return all;
  return "/brevio/api/regions/" + list + limit;
}

}  // namespace brevio
