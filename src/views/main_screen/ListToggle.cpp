#include "views/main_screen/ListToggle.h"

#include "records/story/CategoryCode.h"

namespace brevio {

const char* listToggleImage(ListToggleMode mode, int categoryIndex, bool pressed) {
  if (mode != ListToggleMode::List) {
    return pressed ? "images/listBtn-hit@2.png" : "images/listBtn@2.png";
  }
  if (categoryIndex == kCoursesIndex)
    return pressed ? "images/monthBtn-hit@2.png" : "images/monthBtn@2.png";
  return pressed ? "images/mapBtn-hit@2.png" : "images/mapBtn@2.png";
}

}  // namespace brevio
