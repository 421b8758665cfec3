// Luminance masks: white where the masked view shows, black around it. The black border keeps
// whatever lies beyond the region hidden, however the mask is sampled at its edges.

#include "AssetList.h"
#include "Canvas.h"
#include "Drawings.h"

namespace brevio::assets {

namespace {

void mask(cairo_t* cr, double w, double h) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_rectangle(cr, kMaskBorder, kMaskBorder, w - 2 * kMaskBorder, h - 2 * kMaskBorder);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

}  // namespace

void addMasks(DrawingTable& t) {
  t["brevioMask"] = mask;
  t["prefsMask2"] = mask;
}

}  // namespace brevio::assets
