// The grouped rows' backgrounds by the row's place in its group.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "views/navigation/GroupedRows.h"

namespace brevio {
namespace {

TEST(GroupedRowsTest, EachRowGetsTheImageOfItsPlaceInTheGroup) {
  struct Case {
    std::size_t index, count;
    RowPlace place;
    std::string image;
  };
  const std::vector<Case> cases = {
      {0, 1, RowPlace::Only, "images/locRects4.png"},
      {0, 0, RowPlace::Only, "images/locRects4.png"},
      {0, 2, RowPlace::First, "images/locRects1.png"},
      {1, 2, RowPlace::Last, "images/locRects3.png"},
      {0, 3, RowPlace::First, "images/locRects1.png"},
      {1, 3, RowPlace::Middle, "images/locRects2.png"},
      {2, 3, RowPlace::Last, "images/locRects3.png"},
      {5, 10, RowPlace::Middle, "images/locRects2.png"},
      {9, 10, RowPlace::Last, "images/locRects3.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.index) + " of " + std::to_string(c.count));
    EXPECT_EQ(rowPlace(c.index, c.count), c.place);
    EXPECT_EQ(groupedRowImage(c.index, c.count), c.image);
    EXPECT_EQ(groupedRowImage(c.place), c.image);
  }
}

}  // namespace
}  // namespace brevio
