#pragma once
// A bar of tabs along the bottom of the screen. Each tab shows its normal image, or its selected
// image while it is the selected one (or pressed), with its label under it. A touch that begins
// on a tab selects it and calls the press handler with the tab's id, also when it was selected
// already. The bar's origin is its top-left corner (placed at left, top).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"

namespace engine {

struct TabButtonOptions {
  std::string id;
  std::string label;
  std::string defaultFile;   // the normal image
  std::string selectedFile;  // shown while the tab is selected
  double width = 30, height = 30;
};

struct TabBarOptions {
  double left = 0, top = 430, width = 320, height = 50;
  std::vector<TabButtonOptions> buttons;
  std::string selected;  // the id of the tab selected at first; empty: none
  std::function<void(const std::string& id)> onPress;
  Color backgroundTop{0.24, 0.24, 0.24, 1};
  Color backgroundBottom{0.02, 0.02, 0.02, 1};
  TextStyle labelStyle{"HelveticaNeue-Bold", 10, Color{0.6, 0.6, 0.6, 1}, TextAlign::Center};
  Color selectedLabelColor{1, 1, 1, 1};
};

class TabBar : public Group {
  struct Token {};

 public:
  // A tab bar in `parent` (nullptr: on the stage, on top).
  static std::shared_ptr<TabBar> create(Engine& engine, Group* parent, TabBarOptions options);
  TabBar(Token, Engine& engine, TabBarOptions options);

  [[nodiscard]] const std::string& selected() const { return selected_; }
  // Shows `id` as the selected tab without calling the press handler; an unknown id selects none.
  void setSelected(const std::string& id);
  [[nodiscard]] std::size_t tabCount() const { return tabs_.size(); }

 private:
  struct Tab {
    TabButtonOptions options;
    GroupPtr group;
    ImagePtr normal, over;
    TextPtr label;
  };
  void setUp();
  void onTabTouch(std::size_t index, const TouchEvent& e);

  Engine& engine_;
  TabBarOptions options_;
  std::vector<Tab> tabs_;
  std::string selected_;
};

using TabBarPtr = std::shared_ptr<TabBar>;

}  // namespace engine
