#include "engine/window/WindowNative.h"

#include "engine/runtime/Console.h"
#include "engine/window/UrlLauncher.h"

namespace engine {

void WindowNative::platformOpenUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    consoleLine("WARNING: not opening an address of an unknown kind: " + url);
    return;
  }
  if (!launchUrl(url)) consoleLine("WARNING: could not start xdg-open for " + url);
}

}  // namespace engine
