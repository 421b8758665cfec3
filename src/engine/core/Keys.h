#pragma once
// The keyboard, by key names: the window turns its key presses into them and the script driver's
// `key NAME` takes them. What a key does that the engine knows of, it does itself: an open alert
// answers Enter (its first button) and Escape (its "Cancel" button, when it has one) and takes no
// other key; the scrolling keys scroll, as the wheel does, the scroller that holds the keyboard's
// focus (Input::keyScroll), else what is at the pointer. The other keys go to the app as the
// system event "key NAME" (Runtime::dispatchSystemEvent), for it to give them their meaning
// (back, reload, the tabs).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// Every key name: Escape, Backspace, Up, Down, PageUp, PageDown, Home, End, Space, Tab,
// Shift+Tab, Enter, F5, Ctrl+R, Ctrl+1 to Ctrl+4.
[[nodiscard]] const std::vector<std::string>& keyNames();
[[nodiscard]] bool knownKey(std::string_view name);

// The system event that carries a key to the app.
[[nodiscard]] std::string keyEvent(std::string_view name);

// Delivers the key `name` with the pointer at (x, y) in content points. Returns false for a name
// that is not a key, which does nothing.
bool deliverKey(Engine& engine, std::string_view name, double x, double y);

}  // namespace engine
