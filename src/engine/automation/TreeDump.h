#pragma once
// The display tree as JSON, for people and programs that drive the app from outside: each
// object with its kind, text, image file, bounds on screen, alpha and whether it is shown, and
// the open alerts and the native views (web views with their address, maps with their region
// and markers).

#include <string>

#include "engine/automation/Finder.h"
#include "engine/native/Native.h"

namespace engine {

// {"screen":[x,y,w,h],"stage":{...,"children":[...]},"alerts":[{"title",...}],
//  "nativeViews":[{"id","kind":"web"|"map","bounds","alpha",...}]}
[[nodiscard]] std::string dumpTree(Display& display, const Native& native);

}  // namespace engine
