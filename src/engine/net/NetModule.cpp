#include <dlfcn.h>

#include "engine/net/HttpTransfers.h"
#include "engine/net/ModuleFolders.h"

namespace engine {

namespace fs = std::filesystem;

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
  const std::optional<fs::path> file = findModule(kNetModuleFile);
  if (!file) {
    why = std::string("cannot load the network layer: no ") + kNetModuleFile +
          " beside the program or in its library folder";
    return nullptr;
  }
  return loadHttpTransfersFrom(*file, why);
}

}  // namespace engine
