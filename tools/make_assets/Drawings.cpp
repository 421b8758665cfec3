/*
 * Gathers the drawings of each family into one table keyed by stem.
 */
#include "Drawings.h"

namespace brevio::assets {

DrawingTable allDrawings() {
  DrawingTable t;
  addBarButtons(t);
  addSideBarButtons(t);
  addRows(t);
  addTabIcons(t);
  addBackgrounds(t);
  addMasks(t);
  return t;
}

}  // namespace brevio::assets
