/*
 * Sends lines to a replaceable function, or to standard output while that function is empty.
 * consoleLine and setConsoleSink share one function-local static, built on first use, and
 * consoleLine passes its text on unescaped.
 */
#include "engine/runtime/Console.h"

#include <cstdio>

namespace engine {

namespace {
std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}
}  // namespace

void consoleLine(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::string escapedForConsole(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // The unsigned copy keeps bytes from 0x80 up out of the control range, so UTF-8 passes
    // unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

std::function<void(std::string_view)> setConsoleSink(std::function<void(std::string_view)> s) {
  auto old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace engine
