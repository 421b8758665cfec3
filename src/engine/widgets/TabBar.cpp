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
  setX(options_.left);
  setY(options_.top);
  auto& d = engine_.display();
  const double w = options_.width, h = options_.height;
  auto bg = d.newRect(this, w, h, options_.backgroundTop);
  bg->setAnchor(0, 0);
  bg->setGradientBottom(options_.backgroundBottom);
  if (options_.buttons.empty()) return;
  const double slot = w / static_cast<double>(options_.buttons.size());
  for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
    Tab tab;
    tab.options = options_.buttons[i];
    tab.group = d.newGroup(this);
    tab.group->name = "tab";
    tab.group->setFocusable(true);
    tab.group->setX(slot * (static_cast<double>(i) + 0.5));
    // The whole slot answers the finger, not only the icon.
    auto area = d.newRect(tab.group.get(), slot, h);
    area->setY(h / 2);
    area->setVisible(false);
    area->setHitTestable(true);
    const double iconY = (h - 12) / 2;
    tab.normal =
        d.newImage(tab.group.get(), tab.options.defaultFile, tab.options.width, tab.options.height);
    tab.normal->setY(iconY);
    tab.over = d.newImage(tab.group.get(), tab.options.selectedFile, tab.options.width,
                          tab.options.height);
    tab.over->setY(iconY);
    tab.label = d.newText(tab.group.get(), tab.options.label, options_.labelStyle);
    tab.label->setY(h - 7);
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
    tab.over->setVisible(on);
    tab.normal->setVisible(!on);
    tab.label->setColor(on ? options_.selectedLabelColor : options_.labelStyle.color);
  }
}

void TabBar::onTabTouch(std::size_t index, const TouchEvent& e) {
  if (e.phase != TouchPhase::Began || index >= tabs_.size()) return;
  const auto keep = shared_from_this();  // the handler may rebuild the screen
  const std::string id = tabs_[index].options.id;
  setSelected(id);
  if (options_.onPress) options_.onPress(id);
}

}  // namespace engine
