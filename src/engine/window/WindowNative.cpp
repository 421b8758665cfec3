#include "engine/window/WindowNative.h"

#include "engine/runtime/Console.h"
#include "engine/window/UrlLauncher.h"

namespace engine {

void WindowNative::platformOpenUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    // The address comes from outside (a story's contact row): it reaches the terminal escaped.
    consoleLine("WARNING: not opening an address of an unknown kind: " + escapedForConsole(url));
    return;
  }
  if (!launchUrl(url)) consoleLine("WARNING: could not start xdg-open for " + url);
}

}  // namespace engine
