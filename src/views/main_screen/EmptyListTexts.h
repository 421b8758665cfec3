#pragma once
// The texts an empty list shows, one under the other, centred: the Favourites list's "You
// currently have" block with its image, or the "No items found" block of any other list. Phone
// and tablet show the same lines; each passes its sizes and steps.

#include "engine/display/Color.h"
#include "engine/display/Group.h"

namespace brevio {

class ViewContext;

struct EmptyListLayout {
  double centreX = 0;
  double top = 0;        // the middle of the first line
  double textScale = 1;  // texts are made at their size and shown at this scale
  engine::Color colour{0.3, 0.3, 0.3, 1};
  // Favourites: two bold lines, the image, three lines of advice. Steps are shown points from
  // one line's middle to the next.
  double favTitleSize = 24, favTitleStep = 30, favTitleGap = 45;
  double imageWidth = 320, imageHeight = 50, imageStep = 50;
  double adviceSize = 16, adviceStep = 21;
  // Any other list: two lines, a gap, one more line.
  double otherSize = 18, otherStep = 24, otherGap = 48;
};

// Adds the texts of an empty list to `parent`: the Favourites block when `favourites`.
void addEmptyListTexts(const ViewContext& app, engine::Group* parent, bool favourites,
                       const EmptyListLayout& layout);

}  // namespace brevio
