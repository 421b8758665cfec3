// Test programs live in their own folder, not beside the network and window objects: each names
// the build folder as the one folder those objects load from, before any test runs.

#include "engine/net/ModuleFolders.h"

namespace {

const bool kModuleFolderNamed = [] {
  engine::useModuleFolder(BREVIO_BINARY_DIR);
  return true;
}();

}  // namespace
