#include "views/navigation/GroupedRows.h"

namespace brevio {

RowPlace rowPlace(std::size_t index, std::size_t count) {
  if (count <= 1) return RowPlace::Only;
  if (index == 0) return RowPlace::First;
  if (index + 1 == count) return RowPlace::Last;
  return RowPlace::Middle;
}

const char* groupedRowImage(RowPlace place) {
  switch (place) {
    case RowPlace::First:
      return "images/locRects1.png";
    case RowPlace::Middle:
      return "images/locRects2.png";
    case RowPlace::Last:
      return "images/locRects3.png";
    case RowPlace::Only:
      return "images/locRects4.png";
  }
  return "images/locRects2.png";
}

const char* groupedRowImage(std::size_t index, std::size_t count) {
  return groupedRowImage(rowPlace(index, count));
}

}  // namespace brevio
