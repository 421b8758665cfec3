#include "engine/automation/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/Keys.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

std::optional<double> number(const ScriptArg& a) {
  if (a.quoted || a.text.empty()) return std::nullopt;
  double v = 0;
  const char* end = a.text.data() + a.text.size();
  auto [p, ec] = std::from_chars(a.text.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> count(const ScriptArg& a) {
  auto v = number(a);
  if (!v || *v < 1 || *v != std::floor(*v) || *v > 1e6) return std::nullopt;
  return static_cast<int>(*v);
}

ParsedLine fail(std::string why) { return {std::nullopt, std::move(why)}; }

std::string integerText(double v) { return std::to_string(static_cast<long long>(v)); }

// Commands taking only numbers, with how many.
const std::map<std::string, std::pair<Kind, std::size_t>>& pointCommands() {
  static const std::map<std::string, std::pair<Kind, std::size_t>> m = {
      {"press", {Kind::Press, 2}},
      {"move", {Kind::Move, 2}},
      {"release", {Kind::Release, 2}},
      {"drag", {Kind::Drag, 5}},
  };
  return m;
}

// Commands taking one quoted text.
const std::map<std::string, Kind>& textCommands() {
  static const std::map<std::string, Kind> m = {
      {"expect", Kind::Expect},          {"expect-not", Kind::ExpectNot},
      {"expect-part", Kind::ExpectPart}, {"expect-alert", Kind::ExpectAlert},
      {"answer", Kind::Answer},
  };
  return m;
}

ParsedLine parseNumbers(Kind kind, const std::string& word, const std::vector<ScriptArg>& args,
                        std::size_t want) {
  if (args.size() - 1 != want) {
    return fail(word + " wants " + std::to_string(want) + " numbers, got " +
                std::to_string(args.size() - 1));
  }
  ScriptCommand c;
  c.kind = kind;
  for (std::size_t i = 1; i < args.size(); ++i) {
    auto v = number(args[i]);
    if (!v) return fail("not a number: " + args[i].text);
    c.numbers.push_back(*v);
  }
  const bool drag = kind == Kind::Drag;
  if (drag && c.numbers.back() < 0) return fail("a drag cannot take negative time");
  if (drag && c.numbers.back() > kMaxDragMs) {
    return fail("a drag lasts at most " + integerText(kMaxDragMs) + " ms, not " + args.back().text);
  }
  for (std::size_t i = 0; i < c.numbers.size() - (drag ? 1 : 0); ++i) {
    if (std::abs(c.numbers[i]) > kMaxScriptCoordinate) {
      return fail("a coordinate lies between -" + integerText(kMaxScriptCoordinate) + " and " +
                  integerText(kMaxScriptCoordinate) + " points, not " + args[i + 1].text);
    }
  }
  return {c, {}};
}

ParsedLine parseTap(const std::vector<ScriptArg>& args, Kind textKind) {
  const std::string word = textKind == Kind::TapText ? "tap" : "tap-image";
  if (args.size() < 2) return fail(word + " wants a quoted text");
  ScriptCommand c;
  if (args[1].quoted) {
    if (args.size() > 3) return fail(word + " takes a quoted text and an optional number");
    c.kind = textKind;
    c.text = args[1].text;
    if (args.size() == 3) {
      auto n = count(args[2]);
      if (!n) return fail("not a match number (1 or more): " + args[2].text);
      c.index = *n;
    }
    return {c, {}};
  }
  if (textKind == Kind::TapText && args.size() == 3) {
    return parseNumbers(Kind::TapPoint, word, args, 2);
  }
  return fail(word + " wants a text in double quotes" +
              (textKind == Kind::TapText ? std::string(" or a point X Y") : std::string()));
}

}  // namespace

std::optional<std::vector<ScriptArg>> splitScriptLine(const std::string& line, std::string* why) {
  std::vector<ScriptArg> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    ScriptArg a;
    if (c == '"') {
      a.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          a.text += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          a.text += d;
        }
      }
      if (!closed) {
        if (why) *why = "unterminated quote";
        return std::nullopt;
      }
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (why) *why = "a quoted text must be followed by a space";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '\n') {
        a.text += line[i++];
      }
    }
    out.push_back(std::move(a));
  }
  return out;
}

ParsedLine parseScriptLine(const std::string& line) {
  std::string why;
  auto args = splitScriptLine(line, &why);
  if (!args) return fail(why);
  if (args->empty() || (!(*args)[0].quoted && (*args)[0].text.starts_with("#"))) return {};
  const std::vector<ScriptArg>& a = *args;
  if (a[0].quoted) return fail("a line starts with a command, not a quoted text");
  const std::string& word = a[0].text;

  if (word == "wait") {
    if (a.size() != 2) return fail("wait wants one number of milliseconds");
    auto v = number(a[1]);
    if (!v || *v < 0 || *v != std::floor(*v)) {
      return fail("not a whole number of milliseconds: " + a[1].text);
    }
    if (*v > kMaxWaitMs) {
      return fail("a wait lasts at most " + integerText(kMaxWaitMs) + " ms, not " + a[1].text);
    }
    ScriptCommand c;
    c.kind = Kind::Wait;
    c.numbers = {*v};
    return {c, {}};
  }
  if (word == "tap") return parseTap(a, Kind::TapText);
  if (word == "tap-image") return parseTap(a, Kind::TapImage);
  if (auto it = pointCommands().find(word); it != pointCommands().end()) {
    return parseNumbers(it->second.first, word, a, it->second.second);
  }
  if (word == "wheel") return parseNumbers(Kind::Wheel, word, a, 3);  // x, y and the points
  if (auto it = textCommands().find(word); it != textCommands().end()) {
    if (a.size() != 2 || !a[1].quoted) return fail(word + " wants one text in double quotes");
    ScriptCommand c;
    c.kind = it->second;
    c.text = a[1].text;
    return {c, {}};
  }
  if (word == "screenshot" || word == "dump" || word == "log") {
    if (a.size() != 2 || a[1].text.empty()) return fail(word + " wants one file name");
    if (word == "screenshot" && a[1].text == "-") return fail("screenshot wants a file name");
    ScriptCommand c;
    c.kind = word == "screenshot" ? Kind::Screenshot : word == "dump" ? Kind::Dump : Kind::Log;
    c.text = a[1].text;
    return {c, {}};
  }
  if (word == "key") {
    if (a.size() != 2 || a[1].quoted || !knownKey(a[1].text)) {
      std::string names;
      for (const std::string& k : keyNames()) names += (names.empty() ? "" : ", ") + k;
      return fail("key wants one of " + names);
    }
    ScriptCommand c;
    c.kind = Kind::Key;
    c.text = a[1].text;
    return {c, {}};
  }
  if (word == "expect-no-alert" || word == "resume" || word == "quit") {
    if (a.size() != 1) return fail(word + " takes no arguments");
    ScriptCommand c;
    c.kind = word == "quit" ? Kind::Quit : word == "resume" ? Kind::Resume : Kind::ExpectNoAlert;
    return {c, {}};
  }
  return fail("unknown command: " + word);
}

}  // namespace engine
