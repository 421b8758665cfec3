#pragma once
// Where the program's own shared objects (libbrevio-net.so, libbrevio-window.so) are loaded from.
// Only two folders are trusted: the program's own folder and the library folder of the prefix it
// is installed in (PREFIX/lib/brevio beside PREFIX/bin). No folder baked in at build time and no
// search of the dynamic loader's: either could be a folder any user can create, and code loaded
// from it would run as whoever runs Brevio. Programs that live elsewhere (tests, benchmarks) name
// their folder with useModuleFolder.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The folders looked in, in order.
[[nodiscard]] std::vector<std::filesystem::path> moduleFolders();
// The first of moduleFolders() that holds `file`, or nullopt.
[[nodiscard]] std::optional<std::filesystem::path> findModule(const char* file);
// From now on the objects are looked for in `folder` alone (an empty path restores the
// program's own folders).
void useModuleFolder(std::filesystem::path folder);

// The installed library folder, relative to the prefix.
inline constexpr const char* kModuleLibraryFolder = "lib/brevio";

}  // namespace engine
