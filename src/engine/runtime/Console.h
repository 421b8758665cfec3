#pragma once
// The console: diagnostic lines of the app, standard output by default. Tests may capture it.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes one line (a line end is added).
void consoleLine(std::string_view line);
// `text` safe to write into a line of a terminal or a log: control characters (and DEL) become
// \xNN and a backslash becomes \\, so outside text cannot move the cursor, clear the screen or
// fake a line of its own.
[[nodiscard]] std::string escapedForConsole(std::string_view text);
// Replaces where lines go; an empty function restores standard output. Returns the old sink.
std::function<void(std::string_view)> setConsoleSink(std::function<void(std::string_view)> sink);

}  // namespace engine
