#include "services/storage/DataVersion.h"

#include <charconv>

#include "services/storage/LocalStores.h"

namespace brevio {

std::optional<long long> parseDataVersion(std::string_view content) {
  const auto first = content.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = content.find_last_not_of(" \t\r\n");
  std::string_view digits = content.substr(first, last - first + 1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

DataVersionOutcome applyDataVersionRule(const engine::Files& files) {
  DataVersionOutcome outcome;
  const auto versionFile = files.cachePath(kVersionFile);
  std::optional<long long> version;
  if (const auto content = engine::Files::read(versionFile)) {
    version = parseDataVersion(*content);
    if (version) {
      outcome.consoleLines.push_back("file found, currentVersion is " + std::to_string(*version));
    }
  }
  if (version && *version >= kCurrentDataVersion) return outcome;

  outcome.registerReset = true;
  std::string why;
  outcome.registerDeleted = engine::Files::remove(files.cachePath(kStoreDatabase), &why);
  // A journal left by a write that was cut short belongs to the deleted register; kept, it would
  // be rolled into the new one.
  engine::Files::remove(files.cachePath(std::string(kStoreDatabase) + "-journal"));
  outcome.consoleLines.push_back("stored ID's database deleted.");
  outcome.consoleLines.push_back(std::string(kStoreDatabase) + ": " + why);
  outcome.versionWritten =
      engine::Files::writeAtomic(versionFile, std::to_string(kCurrentDataVersion));
  return outcome;
}

}  // namespace brevio
