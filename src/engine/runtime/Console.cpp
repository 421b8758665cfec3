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

std::function<void(std::string_view)> setConsoleSink(std::function<void(std::string_view)> s) {
  auto old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace engine
