#pragma once
// The drawing of each image family, by family stem. Each drawing paints a w x h point box on a
// transparent context already scaled to the file's pixel density.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace brevio::assets {

using Drawing = std::function<void(cairo_t* cr, double w, double h)>;
using DrawingTable = std::map<std::string, Drawing, std::less<>>;

void addBarButtons(DrawingTable& table);      // title bar buttons, month arrows, panel button
void addSideBarButtons(DrawingTable& table);  // the tablet side bar's three buttons
void addRows(DrawingTable& table);            // row backgrounds, row buttons and row marks
void addTabIcons(DrawingTable& table);        // the phone tab bar
void addBackgrounds(DrawingTable& table);     // bars, side bar, panels, calendar
void addMasks(DrawingTable& table);

[[nodiscard]] DrawingTable allDrawings();

}  // namespace brevio::assets
