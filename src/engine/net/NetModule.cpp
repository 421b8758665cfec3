#include <dlfcn.h>

#include <system_error>

#include "engine/net/HttpTransfers.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Where the object is looked for: beside the program (an installed program, or one in the build
// folder), then in the build folder it was made in (tests and benchmarks have folders of their
// own), then wherever the dynamic loader's own search finds it.
fs::path moduleFile() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / kNetModuleFile, ec)) {
    return exe.parent_path() / kNetModuleFile;
  }
#ifdef BREVIO_NET_MODULE_DIR
  const fs::path built = fs::path(BREVIO_NET_MODULE_DIR) / kNetModuleFile;
  if (fs::exists(built, ec)) return built;
#endif
  return kNetModuleFile;
}

}  // namespace

std::unique_ptr<HttpTransfers> loadHttpTransfersFrom(const fs::path& file, std::string& why) {
  // The object stays loaded until the process ends: transfers made by it may outlive any owner.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = ::dlerror();
    why = std::string("cannot load the network layer: ") + (error ? error : file.string());
    return nullptr;
  }
  auto make = reinterpret_cast<NewHttpTransfers>(::dlsym(module, kNetModuleEntry));
  if (make == nullptr) {
    why = "the network layer " + file.string() + " has no entry point";
    return nullptr;
  }
  std::unique_ptr<HttpTransfers> transfers(make(why));
  if (!transfers && why.empty()) why = "the network layer did not start";
  return transfers;
}

std::unique_ptr<HttpTransfers> loadHttpTransfers(std::string& why) {
  return loadHttpTransfersFrom(moduleFile(), why);
}

}  // namespace engine
