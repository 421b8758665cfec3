#pragma once
// The data version of the local stores: a launch that finds stores older than the current
// version starts the story register afresh, keeping favourites and region choices.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Files.h"

namespace brevio {

inline constexpr long long kCurrentDataVersion = 2;
inline constexpr std::string_view kVersionFile = "version.txt";

struct DataVersionOutcome {
  std::vector<std::string> consoleLines;  // the diagnostic lines, in the order written
  bool registerDeleted = false;           // store.db3 existed and was removed
  bool registerReset = false;             // the rule asked for the register to be deleted
  bool versionWritten = false;            // version.txt now holds the current version
};

// The number held by version.txt: an integer, optionally signed and surrounded by blanks.
// nullopt for anything else, which the rule treats like a missing file.
std::optional<long long> parseDataVersion(std::string_view content);

// Reads version.txt; when it is missing, not a number or older than the current version,
// deletes store.db3 and writes the current version. favs.db3 is never touched.
DataVersionOutcome applyDataVersionRule(const engine::Files& files);

}  // namespace brevio
