#pragma once
// One line of an automation script, parsed: a command word and its arguments. Texts are in
// double quotes (\" and \\ escape a quote and a backslash); numbers and file names are bare.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptArg {
  std::string text;
  bool quoted = false;
};

struct ScriptCommand {
  enum class Kind {
    Wait,
    TapText,
    TapImage,
    TapPoint,
    Press,
    Move,
    Release,
    Drag,
    Wheel,
    Expect,
    ExpectNot,
    ExpectPart,
    ExpectAlert,
    ExpectNoAlert,
    Answer,
    Resume,
    Key,
    Screenshot,
    Dump,
    Log,
    Quit
  };
  Kind kind = Kind::Quit;
  std::string text;             // the text, part, title, button, image file or output file
  int index = 1;                // which match (tap, tap-image), from 1
  std::vector<double> numbers;  // coordinates, then a drag's ms or a wheel's points
};

// The ranges a script may ask for: far beyond any screen and any gesture, yet small enough that
// no command can run for ever or carry a number that means nothing.
inline constexpr double kMaxScriptCoordinate = 100000;  // content points either way from 0
inline constexpr double kMaxDragMs = 600000;            // ten minutes of one finger
inline constexpr double kMaxWaitMs = 86400000;          // a day of engine time

// A command, or why the line is not one. Blank lines and lines starting with '#' give nullopt
// with an empty `why`: they are not commands.
struct ParsedLine {
  std::optional<ScriptCommand> command;
  std::string why;
};

[[nodiscard]] ParsedLine parseScriptLine(const std::string& line);

// Splits a line into words and quoted texts; nullopt (with `why`) for an unterminated quote.
[[nodiscard]] std::optional<std::vector<ScriptArg>> splitScriptLine(const std::string& line,
                                                                    std::string* why);

}  // namespace engine
