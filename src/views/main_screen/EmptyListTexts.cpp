#include "views/main_screen/EmptyListTexts.h"

#include <string>

#include "views/navigation/ViewContext.h"

namespace brevio {

void addEmptyListTexts(const ViewContext& app, engine::Group* parent, bool favourites,
                       const EmptyListLayout& layout) {
  auto& display = app.engine().display();
  double y = layout.top;
  auto line = [&](const std::string& text, const std::string& font, double size, double step) {
    engine::TextStyle style;
    style.font = font;
    style.size = size;
    style.color = layout.colour;
    auto t = display.newText(parent, text, style);
    t->setScale(layout.textScale);
    t->setX(layout.centreX);
    t->setY(y);
    t->name = "emptyText";
    y += step;
  };
  const std::string& bold = app.globals().bold;
  const std::string& reg = app.globals().reg;
  if (favourites) {
    line("You currently have", bold, layout.favTitleSize, layout.favTitleStep);
    line("no Favourites.", bold, layout.favTitleSize, layout.favTitleGap);
    auto image =
        display.newImage(parent, "images/velmoraFavs.png", layout.imageWidth, layout.imageHeight);
    image->setX(layout.centreX);
    image->setY(y);
    y += layout.imageStep;
    line("To save important posts to", reg, layout.adviceSize, layout.adviceStep);
    line("this screen, click the star in the", reg, layout.adviceSize, layout.adviceStep);
    line("top right corner of the page.", reg, layout.adviceSize, layout.adviceStep);
  } else {
    line("No items found for", reg, layout.otherSize, layout.otherStep);
    line("this section.", reg, layout.otherSize, layout.otherGap);
    line("Please try again later.", reg, layout.otherSize, layout.otherStep);
  }
}

}  // namespace brevio
