#include "engine/core/Keys.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// How far a scrolling key moves what it scrolls (what holds the keyboard's focus, else what is
// at the pointer), in points (down is negative, as for the wheel); a page is most of the screen,
// so a line of it stays in sight. Home and End go further than any list, and the scroller stops
// at its end.
std::optional<double> scrollOf(std::string_view name, double screenHeight) {
  constexpr double kLine = 40, kEnds = 100000;
  const double page = screenHeight * 0.9;
  if (name == "Up") return kLine;
  if (name == "Down") return -kLine;
  if (name == "PageUp") return page;
  if (name == "PageDown" || name == "Space") return -page;
  if (name == "Home") return kEnds;
  if (name == "End") return -kEnds;
  return std::nullopt;
}

void answerAlert(Native& native, const Alert& alert, std::string_view name) {
  if (name == "Enter" && !alert.buttons.empty()) {
    native.answerIndex(0);
    return;
  }
  if (name != "Escape") return;
  for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
    if (alert.buttons[i] == "Cancel") {
      native.answerIndex(static_cast<int>(i));
      return;
    }
  }
}

}  // namespace

const std::vector<std::string>& keyNames() {
  static const std::vector<std::string> names = {
      "Escape", "Backspace", "Up",     "Down",   "PageUp", "PageDown", "Home",   "End",   "Space",
      "Tab",    "Shift+Tab", "Enter",  "F5",     "Ctrl+R", "Ctrl+1",   "Ctrl+2", "Ctrl+3", "Ctrl+4"};
  return names;
}

bool knownKey(std::string_view name) {
  const auto& names = keyNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string keyEvent(std::string_view name) { return "key " + std::string(name); }

bool deliverKey(Engine& engine, std::string_view name, double x, double y) {
  if (!knownKey(name)) return false;
  Runtime& rt = engine.runtime();
  rt.noteChange();
  // An open alert is modal: it answers its keys and nothing beneath it hears any.
  if (const Alert* alert = engine.native().topAlert()) {
    answerAlert(engine.native(), *alert, name);
    return true;
  }
  if (const auto dy = scrollOf(name, engine.display().metrics().actualContentHeight())) {
    engine.input().keyScroll(x, y, *dy);
    return true;
  }
  rt.dispatchSystemEvent(keyEvent(name));
  return true;
}

}  // namespace engine
