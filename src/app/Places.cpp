#include "app/Places.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <sstream>
#include <system_error>

#include "engine/files/Files.h"

namespace brevio {

namespace fs = std::filesystem;

namespace {

// The user's folder of a kind: $VAR if set and absolute, else ~/FALLBACK.
std::optional<fs::path> xdgFolder(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && *v == '/') return fs::path(v);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback;
  return std::nullopt;
}

// PREFIX/share/brevio of the running program when it is installed there.
std::optional<fs::path> installedShare() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path share = exe.parent_path().parent_path() / "share" / "brevio";
  if (fs::is_directory(share, ec)) return share;
  return std::nullopt;
}

// Copies every key of `from` into `into`, table by table, collecting those `known` lacks.
void overlay(toml::table& into, const toml::table& from, const toml::table& known,
             const std::string& path, std::vector<std::string>& ignored) {
  for (const auto& [key, value] : from) {
    const std::string name = path.empty() ? std::string(key.str()) : path + "." + std::string(key.str());
    const toml::node* had = known.get(key.str());
    if (had == nullptr) {
      ignored.push_back(name);
      continue;
    }
    if (value.is_table() && had->is_table()) {
      overlay(*into.get(key.str())->as_table(), *value.as_table(), *had->as_table(), name,
              ignored);
    } else {
      into.insert_or_assign(key.str(), value);
    }
  }
}

std::string parseError(const toml::parse_error& e, const fs::path& file) {
  std::ostringstream msg;
  msg << file.string() << ":" << e.source().begin.line << ":" << e.source().begin.column << ": "
      << e.description();
  return msg.str();
}

}  // namespace

fs::path defaultCaches() {
  if (auto folder = xdgFolder("XDG_CACHE_HOME", ".cache")) return *folder / "brevio";
  return fs::temp_directory_path() / "brevio-cache";
}

fs::path defaultResources() {
  if (auto share = installedShare()) return *share / "resources";
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::is_directory(exe.parent_path() / "resources", ec))
    return exe.parent_path() / "resources";
  return BREVIO_RESOURCE_DIR;
}

fs::path defaultSettings() {
  if (auto share = installedShare()) return *share / "brevio.toml";
  return defaultSettingsFile();
}

std::optional<std::string> unusableResources(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status st = fs::status(folder, ec);
  const std::string name = "the resources folder " + folder.string();
  if (!fs::exists(st)) return name + " does not exist (--resources names another)";
  if (!fs::is_directory(st)) return name + " is not a folder";
  fs::directory_iterator it(folder, ec);
  if (ec) return name + " cannot be read: " + ec.message();
  return std::nullopt;
}

std::optional<fs::path> userSettingsFile() {
  if (auto folder = xdgFolder("XDG_CONFIG_HOME", ".config")) return *folder / "brevio" / "brevio.toml";
  return std::nullopt;
}

LayeredSettings loadLayeredSettings(const fs::path& defaults, const std::optional<fs::path>& user,
                                    const std::optional<std::string>& hostOverride) {
  LayeredSettings out;
  out.result = loadSettings(defaults, hostOverride);
  std::error_code ec;
  if (!out.result.ok() || !user || !fs::exists(*user, ec)) return out;

  const std::optional<std::string> userText = engine::Files::read(*user);
  if (!userText) return {{std::nullopt, user->string() + ": cannot be read"}, {}};
  toml::table mine, merged;
  try {
    mine = toml::parse(*userText, user->string());
    merged = toml::parse(*engine::Files::read(defaults), defaults.string());
  } catch (const toml::parse_error& e) {
    return {{std::nullopt, parseError(e, *user)}, {}};
  }
  const toml::table known = merged;
  overlay(merged, mine, known, "", out.ignored);
  std::ostringstream text;
  text << merged;
  // A value the defaults had right and the merge has wrong came from the user's file.
  out.result = parseSettings(text.str(), user->string(), hostOverride);
  return out;
}

}  // namespace brevio
