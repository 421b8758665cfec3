#include "engine/widgets/TabBar.h"

namespace engine {

std::shared_ptr<TabBar> TabBar::create(Engine& engine, Group* parent, TabBarOptions options) {
  auto b = std::make_shared<TabBar>(Token{}, engine, std::move(options));
  b->setUp();
  (parent != nullptr ? parent : engine.display().stage().get())->insert(b);
  return b;
}

TabBar::TabBar(Token, Engine& engine, TabBarOptions options)
    : engine_(engine), options_(std::move(options)) {}

void TabBar::setUp() {
  name = "tabBar";
  x = options_.left;
  y = options_.top;
  auto& d = engine_.display();
  const double w = options_.width, h = options_.height;
  auto bg = d.newRect(this, w, h, options_.backgroundTop);
  bg->anchorX = bg->anchorY = 0;
  bg->gradientBottom = options_.backgroundBottom;
  if (options_.buttons.empty()) return;
  const double slot = w / static_cast<double>(options_.buttons.size());
  for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
    Tab tab;
    tab.options = options_.buttons[i];
    tab.group = d.newGroup(this);
    tab.group->name = "tab";
    tab.group->x = slot * (static_cast<double>(i) + 0.5);
    // The whole slot answers the finger, not only the icon.
    auto area = d.newRect(tab.group.get(), slot, h);
    area->y = h / 2;
    area->isVisible = false;
    area->isHitTestable = true;
    const double iconY = (h - 12) / 2;
    tab.normal =
        d.newImage(tab.group.get(), tab.options.defaultFile, tab.options.width, tab.options.height);
    tab.normal->y = iconY;
    tab.over = d.newImage(tab.group.get(), tab.options.selectedFile, tab.options.width,
                          tab.options.height);
    tab.over->y = iconY;
    tab.label = d.newText(tab.group.get(), tab.options.label, options_.labelStyle);
    tab.label->y = h - 7;
    tab.group->addTouchListener([this, i](const TouchEvent& e) {
      onTabTouch(i, e);
      return true;
    });
    tabs_.push_back(std::move(tab));
  }
  setSelected(options_.selected);
}

void TabBar::setSelected(const std::string& id) {
  selected_.clear();
  for (auto& tab : tabs_) {
    const bool on = tab.options.id == id;
    if (on) selected_ = id;
    tab.over->isVisible = on;
    tab.normal->isVisible = !on;
    tab.label->setColor(on ? options_.selectedLabelColor : options_.labelStyle.color);
  }
  engine_.runtime().noteChange();
}

void TabBar::onTabTouch(std::size_t index, const TouchEvent& e) {
  if (e.phase != TouchPhase::Began || index >= tabs_.size()) return;
  const auto keep = shared_from_this();  // the handler may rebuild the screen
  const std::string id = tabs_[index].options.id;
  setSelected(id);
  if (options_.onPress) options_.onPress(id);
}

}  // namespace engine
