#pragma once
// What a fuzz target's checks do when one fails: stop at once, so that libFuzzer keeps the input.

namespace fuzzcheck {

inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fuzzcheck
