#pragma once
// Opens an address with the desktop's handler (xdg-open), started with an argument vector
// through fork and exec, never through a shell, so nothing in the address is interpreted.

#include <string>

namespace engine {

// Whether `url` is one the app may hand to the desktop: a web ("http:", "https:"), "tel:" or
// "mailto:" address without control characters.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

// Starts `program url` detached from this process (its output goes to /dev/null, so it cannot
// mix with a script's answers). False when the address is refused or the start failed.
bool launchUrl(const std::string& url, const std::string& program = "xdg-open");

}  // namespace engine
