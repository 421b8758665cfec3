#pragma once
// The whole app on a tablet profile ("tablet", letterboxed iPad, or "tablet3", the stretched
// iPad3), headless on the manual clock, against the demo host on a loopback port with a fixed
// today.

#include "PhoneScenario.h"
#include "scenes/main/TitlePageIPad.h"

namespace scenario {

class TabletScenario : public AppScenario<::testing::TestWithParam<const char*>> {
 protected:
  // Starts on the bundled demo data, or on `stories` with `postcodes` (see `serve`).
  void launch(const std::optional<std::string>& stories = std::nullopt,
              const std::string& postcodes = "[]") {
    serve("tablet", stories, postcodes);
    if (HasFatalFailure()) return;
    startAppOn(GetParam(), "titlepageiPad");
    if (HasFatalFailure()) return;
    ASSERT_NE(scene(), nullptr);
  }

  brevio::TabletMainScene* scene() {
    auto* module =
        dynamic_cast<brevio::TitlePageIPad*>(app_->mavrel().module(brevio::kTitlePageIPadScene));
    return module ? module->current() : nullptr;
  }
  // The number side-menu entry `index` shows, -1 without a label.
  int countLabel(int index) {
    const auto& label = scene()->menu()->countLabel(index);
    if (!label) return -1;
    const std::string& text = label->text();
    return std::stoi(text.substr(1, text.size() - 2));
  }
  std::string headerTitle() { return scene()->headerTitle()->text(); }
};

}  // namespace scenario
