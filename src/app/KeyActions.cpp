#include "app/KeyActions.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Finder.h"
#include "engine/core/Keys.h"
#include "views/share/TwitterPopup.h"

namespace brevio {

namespace {

// The closing bars of what stands over a screen (the post overlay, the Twitter popup) come
// first: the screen's own back button may still show beside them, and Escape closes what is on
// top. Then the back buttons of the title bars (phone lists and details, the tablet's chrome),
// then the closing buttons of the tablet's side panels.
const std::vector<std::string> kOverTexts = {kPopupCloseLabel};
const std::vector<std::string> kBackImages = {"images/backBtn.png", "images/backBtn@2.png"};
const std::vector<std::string> kCloseTexts = {"Done", "Cancel"};
const std::vector<std::string> kReloadImages = {"images/reload@2.png", "images/reload-iPad.png"};
// The phone's tab bar, left to right.
const std::vector<std::string> kTabs = {"Brevio", "Post", "Preferences", "About"};

std::optional<engine::Found> firstShown(const engine::Finder& finder,
                                        const std::vector<std::string>& images,
                                        const std::vector<std::string>& texts) {
  for (const std::string& file : images) {
    if (auto found = finder.images(file); !found.empty()) return found.front();
  }
  for (const std::string& text : texts) {
    if (auto found = finder.texts(text); !found.empty()) return found.front();
  }
  return std::nullopt;
}

// The tab's label is the lowest of the texts it reads (a page may bear the same title).
std::optional<engine::Found> tabLabel(const engine::Finder& finder, const std::string& label) {
  std::optional<engine::Found> lowest;
  for (const engine::Found& f : finder.texts(label)) {
    if (!lowest || f.centreY() > lowest->centreY()) lowest = f;
  }
  return lowest;
}

}  // namespace

KeyActions::KeyActions(engine::Engine& engine) : engine_(engine) {
  listener_ = engine_.runtime().addSystemListener([this](const std::string& event) {
    const std::string prefix = engine::keyEvent("");
    if (event.rfind(prefix, 0) == 0) key(event.substr(prefix.size()));
  });
}

KeyActions::~KeyActions() { engine_.runtime().removeSystemListener(listener_); }

void KeyActions::key(const std::string& name) {
  const engine::Finder finder(engine_.display());
  std::optional<engine::Found> target;
  if (name == "Escape" || name == "Backspace") {
    target = firstShown(finder, {}, kOverTexts);
    if (!target) target = firstShown(finder, kBackImages, kCloseTexts);
  } else if (name == "F5" || name == "Ctrl+R") {
    target = firstShown(finder, kReloadImages, {});
  } else if (name.size() == 6 && name.rfind("Ctrl+", 0) == 0 && name[5] >= '1' && name[5] <= '4') {
    target = tabLabel(finder, kTabs[static_cast<std::size_t>(name[5] - '1')]);
  }
  if (!target) return;
  // A press and a release where the finger would make them.
  engine_.input().touch(engine::TouchPhase::Began, target->tapX(), target->tapY());
  engine_.input().touch(engine::TouchPhase::Ended, target->tapX(), target->tapY());
}

}  // namespace brevio
