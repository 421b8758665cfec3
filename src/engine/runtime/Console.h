#pragma once
// The console: diagnostic lines of the app, standard output by default. Tests may capture it.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line (a line end is added).
void consoleLine(std::string_view line);
// Replaces where lines go; an empty function restores standard output. Returns the old sink.
std::function<void(std::string_view)> setConsoleSink(std::function<void(std::string_view)> sink);

}  // namespace engine
