#include <gtest/gtest.h>

#include "services/feed/FeedAddress.h"

namespace {

using Flags = std::array<std::string, 10>;

Flags flags(std::initializer_list<int> chosen) {
  Flags f;
  f.fill("0");
  for (int r : chosen) f[r - 1] = "1";
  return f;
}

TEST(FeedPath, FromRegionFlags) {
  struct Case {
    const char* name;
    Flags flags;
    const char* path;
  };
  Flags odd = flags({3});
  odd[4] = "yes";  // anything but "1" means not chosen
  odd[5] = "";
  const Case cases[] = {
      {"nothing chosen", flags({}), "/brevio/api/all/limit/500"},
      {"nationwide", flags({10}), "/brevio/api/all/limit/500"},
      {"nationwide with others", flags({2, 10, 4}), "/brevio/api/all/limit/500"},
      {"two regions", flags({7, 2}), "/brevio/api/regions/2,7/limit/500"},
      {"one region", flags({9}), "/brevio/api/regions/9/limit/500"},
      {"all nine", flags({1, 2, 3, 4, 5, 6, 7, 8, 9}),
       "/brevio/api/regions/1,2,3,4,5,6,7,8,9/limit/500"},
      {"only \"1\" counts", odd, "/brevio/api/regions/3/limit/500"},
  };
  for (const Case& c : cases) EXPECT_EQ(brevio::feedPath(c.flags), c.path) << c.name;
}

}  // namespace
