#pragma once
// Where Brevio finds what it was installed with and keeps what is the user's own. An installed
// program (PREFIX/bin/brevio) finds its images and sounds in PREFIX/share/brevio/resources and its
// default settings in PREFIX/share/brevio/brevio.toml, whatever the prefix; one run from its build
// folder finds the build's resources and the source tree's settings. The user's own settings file,
// $XDG_CONFIG_HOME/brevio/brevio.toml (else ~/.config/brevio/brevio.toml), overrides the defaults
// key by key; the caches go in $XDG_CACHE_HOME/brevio (else ~/.cache/brevio).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "records/common/Settings.h"

namespace brevio {

[[nodiscard]] std::filesystem::path defaultCaches();
[[nodiscard]] std::filesystem::path defaultResources();
[[nodiscard]] std::filesystem::path defaultSettings();
// Why `folder` cannot serve as the resources folder (missing, not a folder, unreadable), or
// nullopt when it can.
[[nodiscard]] std::optional<std::string> unusableResources(const std::filesystem::path& folder);
// The user's settings file, whether or not it exists; nullopt without a home folder.
[[nodiscard]] std::optional<std::filesystem::path> userSettingsFile();

// The settings of `defaults` with every key that `user` sets in its place. A user file that does
// not exist is none; one that cannot be read or parsed, or whose value for a key is wrong, is an
// error naming that file (and the key); neither file is ever written. Keys of the user file that
// no setting has are listed in `ignored`.
struct LayeredSettings {
  SettingsResult result;
  std::vector<std::string> ignored;
};
[[nodiscard]] LayeredSettings loadLayeredSettings(const std::filesystem::path& defaults,
                                                  const std::optional<std::filesystem::path>& user,
                                                  const std::optional<std::string>& hostOverride);

}  // namespace brevio
