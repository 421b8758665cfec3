#include "engine/net/ModuleFolders.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path& chosenFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

std::vector<fs::path> moduleFolders() {
  if (!chosenFolder().empty()) return {chosenFolder()};
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const fs::path bin = exe.parent_path();
  return {bin, bin.parent_path() / kModuleLibraryFolder};
}

std::optional<fs::path> findModule(const char* file) {
  for (const fs::path& folder : moduleFolders()) {
    std::error_code ec;
    const fs::path candidate = folder / file;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

void useModuleFolder(fs::path folder) { chosenFolder() = std::move(folder); }

}  // namespace engine
