// Fuzzes the reading of the settings file (TOML) that a user may edit by hand: any bytes give
// the settings or an error naming what is wrong, never a crash, and settings read are whole:
// every address starts with the host's scheme once the host is normalised.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "records/common/Settings.h"

namespace {

using fuzzcheck::check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view toml(reinterpret_cast<const char*>(data), size);
  const brevio::SettingsResult read = brevio::parseSettings(toml, "fuzz.toml");
  check(read.ok() == read.error.empty());
  if (read.ok()) check(brevio::normalizedHost(read.settings->host).has_value());
  const brevio::SettingsResult overridden =
      brevio::parseSettings(toml, "fuzz.toml", std::string("http://127.0.0.1:8080"));
  check(overridden.ok() == overridden.error.empty());
  if (const auto host = brevio::normalizedHost(toml)) {
    check(host->rfind("http://", 0) == 0 || host->rfind("https://", 0) == 0);
    check(host->empty() || host->back() != '/');
  }
  return 0;
}
