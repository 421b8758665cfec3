#include "engine/window/WindowModule.h"

#include <dlfcn.h>

#include "engine/net/ModuleFolders.h"

namespace engine {

std::variant<std::unique_ptr<WindowSession>, std::string> openWindowModule(
    const ContentMetrics& metrics, const std::string& title) {
  // The object stays loaded until the process ends: the engine holds services made by it.
  const std::optional<std::filesystem::path> file = findModule(kWindowModuleFile);
  if (!file) {
    return std::string("cannot load the window backend: no ") + kWindowModuleFile +
           " beside the program or in its library folder";
  }
  void* module = ::dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    return std::string("cannot load the window backend: ") + (why ? why : kWindowModuleFile);
  }
  auto open = reinterpret_cast<OpenWindowSession>(::dlsym(module, kWindowModuleEntry));
  if (open == nullptr) return std::string("the window backend has no entry point");
  std::string why;
  std::unique_ptr<WindowSession> session(open(metrics, title, why));
  if (!session) return why;
  return session;
}

}  // namespace engine
