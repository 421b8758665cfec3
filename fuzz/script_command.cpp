// Fuzzes the script driver's line parser, which reads whatever a script file or a pipe holds:
// any line gives a command or a reason, never both, and a command's numbers are within the
// ranges the driver promises.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/automation/ScriptCommand.h"

namespace {

using fuzzcheck::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const engine::ParsedLine parsed = engine::parseScriptLine(line);
  check(!(parsed.command && !parsed.why.empty()));
  if (!parsed.command) return 0;
  const engine::ScriptCommand& c = *parsed.command;
  check(c.index >= 1);
  for (const double n : c.numbers) {
    check(std::isfinite(n));
    check(std::fabs(n) <= engine::kMaxWaitMs);
  }
  using Kind = engine::ScriptCommand::Kind;
  if (c.kind == Kind::Wait) check(!c.numbers.empty() && c.numbers[0] <= engine::kMaxWaitMs);
  if (c.kind == Kind::TapPoint || c.kind == Kind::Press) {
    check(c.numbers.size() == 2);
    for (const double n : c.numbers) check(std::fabs(n) <= engine::kMaxScriptCoordinate);
  }
  return 0;
}
