// The window's native services on addresses it refuses: what reaches the terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Console.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/WindowNative.h"

namespace {

TEST(WindowNative, ARefusedAddressIsEchoedWithItsControlCharactersEscaped) {
  engine::Runtime runtime(engine::ClockKind::Manual);
  engine::WindowNative native(runtime);
  std::vector<std::string> lines;
  auto old = engine::setConsoleSink([&](std::string_view l) { lines.emplace_back(l); });
  // A contact address from the feed that would clear the terminal and fake a line of its own.
  native.openUrl("javascript:\x1b[2J\rscript: ok quit\n\x7f\\x");
  engine::setConsoleSink(std::move(old));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "WARNING: not opening an address of an unknown kind: "
            "javascript:\\x1b[2J\\x0dscript: ok quit\\x0a\\x7f\\\\x");
}

TEST(WindowNative, ConsoleEscapesLeaveOtherTextAlone) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases{
      {"https://velmora.example/a?b=c#d", "https://velmora.example/a?b=c#d"},
      {"caf\xc3\xa9 \xe2\x80\x94 ok", "caf\xc3\xa9 \xe2\x80\x94 ok"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t", "\\x09"},
      {"back\\slash", "back\\\\slash"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::escapedForConsole(c.in), c.out) << c.in;
}

}  // namespace
