#include "records/common/ButtonScale.h"

namespace brevio {

ButtonScale buttonScaleFor(double sx, double sy) {
  if (sy < sx) return {1, 1 - (sx - sy) / sy};
  if (sx < sy) return {1 - (sy - sx) / sx, 1};
  return {1, 1};
}

}  // namespace brevio
